// The command areas: each supplies its rows of the command table, in table
// order, from its own folder (cmd/<area>/rows.cpp). Handlers are private to
// their area; only the availability tests the table listing names are shared.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tabulex/engine/cmd/command.hpp"

namespace tabulex_engine::cmd {
namespace file {
std::vector<CommandSpec> specs();
}
namespace edit {
std::vector<CommandSpec> specs();
}
namespace format {
std::vector<CommandSpec> specs();
}
namespace sheet {
std::vector<CommandSpec> specs();
}
namespace insert {
std::vector<CommandSpec> specs();
}
namespace data {
std::vector<CommandSpec> specs();
}
namespace formulas {
std::vector<CommandSpec> specs();
}
namespace review {
std::vector<CommandSpec> specs();
}
namespace view {
std::vector<CommandSpec> specs();
}
namespace inspect {
std::vector<CommandSpec> specs();
}
namespace extra {
std::vector<CommandSpec> specs();
}
namespace draw {
std::vector<CommandSpec> specs();
}
namespace spelling {
std::vector<CommandSpec> specs();
}
namespace pivot {
std::vector<CommandSpec> specs();
}
namespace slicer {
std::vector<CommandSpec> specs();
}
namespace whatif {
std::vector<CommandSpec> specs();
}
namespace print {
std::vector<CommandSpec> specs();
}

namespace review {
std::optional<std::string> has_comments(const Session& session);
}  // namespace review

}  // namespace tabulex_engine::cmd
