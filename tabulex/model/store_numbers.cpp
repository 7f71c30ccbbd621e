// The pool the bands' number columns draw from. Blocks up to a full column
// (NUMBERS_MAX codes) come from chunks that hold blocks of one size only, so
// columns built one after another lie together instead of among the cells'
// arrays, and a walk over them reads memory nearly in order.
#include "tabulex/model/store_numbers.hpp"

#include <new>

#include "tabulex/model/store_band.hpp"

namespace tabulex_model::store::numbers {

std::pmr::memory_resource* column_pool() {
  // Never destroyed: bands held by statics may give storage back at exit.
  using Pool = std::pmr::synchronized_pool_resource;
  alignas(Pool) static unsigned char storage[sizeof(Pool)];
  static Pool* pool = ::new (storage)
      Pool(std::pmr::pool_options{0, Band::NUMBERS_MAX * sizeof(double)}, std::pmr::new_delete_resource());
  return pool;
}

}  // namespace tabulex_model::store::numbers
