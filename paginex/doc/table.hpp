// Table, row and cell records. A stand-in for the tables subsystem as far as
// formatting goes (the props of each are kept as given); the structure the
// document core walks is typed: rows of cells, each cell a block list of its
// own, and the content-control wrappers. Copying a table copies its rows and
// cells and shares the blocks in the cells.
#pragma once

#include <vector>

#include "paginex/doc/block_list.hpp"
#include "paginex/doc/control.hpp"
#include "paginex/doc/raw_object.hpp"

namespace paginex_doc::table {

struct Cell {
  raw::Object props;
  BlockList blocks;
  control::ControlWrap controls;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Row {
  raw::Object props;
  std::vector<Cell> cells;
  control::ControlWrap controls;
  friend bool operator==(const Row&, const Row&) = default;
};

struct Table {
  raw::Object props;
  std::vector<float> grid;  // column widths in points; always finite in a document
  std::vector<Row> rows;
  control::ControlWrap controls;
  // Lengths compare as numbers (+0 equals -0; a NaN equals nothing).
  friend bool operator==(const Table&, const Table&) = default;
};

// The blocks that a merged cell takes over from another cell, in order:
// every table, and every paragraph whose text is not empty.
void take_merged_blocks(BlockList& into, const BlockList& from);

}  // namespace paginex_doc::table
