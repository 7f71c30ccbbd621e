// Reading goes through libzip over the caller's bytes: entries by number,
// zip_fread stopped at allowed + 1 bytes, so a header that understates a
// size gains nothing.
#include "tabulex/xlsx/package/package.hpp"

#include <zip.h>

#include <algorithm>

#include "support/text.hpp"
#include "support/utf8.hpp"

namespace tabulex_xlsx::package {

struct Package::Archive {
  zip_t* za = nullptr;
  ~Archive() {
    if (za) zip_discard(za);
  }
};

Package::Package(std::unique_ptr<Archive> archive) : archive_(std::move(archive)) {}
Package::Package(Package&&) noexcept = default;
Package& Package::operator=(Package&&) noexcept = default;
Package::~Package() = default;

std::string normalize(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  bool leading = true;
  for (char c : name) {
    if (c == '\\') c = '/';
    if (leading && c == '/') continue;
    leading = false;
    out += support::text::ascii_lower(c);
  }
  return out;
}

std::string resolve(std::string_view folder, std::string_view target_in) {
  std::string target(target_in);
  std::replace(target.begin(), target.end(), '\\', '/');
  if (const auto hash = target.find('#'); hash != std::string::npos) target.resize(hash);
  std::vector<std::string_view> segs;
  const auto push_all = [&segs](std::string_view path) {
    std::size_t i = 0;
    while (i <= path.size()) {
      const auto slash = path.find('/', i);
      const std::string_view piece =
          path.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
      if (piece == "..") {
        if (!segs.empty()) segs.pop_back();
      } else if (!piece.empty() && piece != ".") {
        segs.push_back(piece);
      }
      if (slash == std::string_view::npos) break;
      i = slash + 1;
    }
  };
  if (!target.starts_with('/')) push_all(folder);
  push_all(target);
  std::string out;
  for (const auto s : segs) {
    if (!out.empty()) out += '/';
    out += s;
  }
  return out;
}

std::pair<std::string, std::string> split_dir(std::string_view path) {
  while (path.starts_with('/')) path.remove_prefix(1);
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

std::expected<Package, IoError> Package::open(std::string_view bytes) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &err);
  if (!src) {
    std::string m = zip_error_strerror(&err);
    zip_error_fini(&err);
    return std::unexpected(IoError::zip(m));
  }
  zip_t* za = zip_open_from_source(src, ZIP_RDONLY, &err);
  if (!za) {
    std::string m = zip_error_strerror(&err);
    zip_error_fini(&err);
    zip_source_free(src);
    return std::unexpected(IoError::zip(m));
  }
  zip_error_fini(&err);
  auto archive = std::make_unique<Archive>();
  archive->za = za;
  const zip_int64_t n = zip_get_num_entries(za, 0);
  if (n < 0) return std::unexpected(IoError::zip("unreadable zip directory"));
  if (static_cast<std::uint64_t>(n) > MAX_ENTRIES) {
    return std::unexpected(IoError::too_large(std::to_string(n) + " zip entries"));
  }
  Package pkg(std::move(archive));
  pkg.index_.reserve(static_cast<std::size_t>(n));
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!name) continue;
    pkg.index_.emplace(normalize(name), static_cast<std::uint64_t>(i));
  }
  return pkg;
}

std::vector<std::string> Package::names() const {
  std::vector<std::string> out;
  const zip_int64_t n = zip_get_num_entries(archive_->za, 0);
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* name = zip_get_name(archive_->za, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    out.emplace_back(name ? name : "");
  }
  return out;
}

bool Package::has(std::string_view name) const { return index_.contains(normalize(name)); }

std::expected<std::optional<std::string>, IoError> Package::read_limited(std::string_view name, std::uint64_t limit) {
  const std::uint64_t cap = std::min(limit, PART_CAP);
  const auto it = index_.find(normalize(name));
  if (it == index_.end()) return std::optional<std::string>{};
  zip_t* za = archive_->za;
  const auto failed = [&](const char* what) { return std::unexpected(IoError::zip(std::string(name) + ": " + what)); };
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, it->second, 0, &st) != 0) return failed(zip_strerror(za));
  const std::uint64_t declared = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
  if (declared > cap) {
    return std::unexpected(
        IoError::too_large(std::string(name) + " expands to " + std::to_string(declared) + " bytes"));
  }
  zip_file_t* zf = zip_fopen_index(za, it->second, 0);
  if (!zf) return failed(zip_strerror(za));
  const std::uint64_t remaining = read_total_ >= PACKAGE_CAP ? 0 : PACKAGE_CAP - read_total_;
  const std::uint64_t allowed = std::min(remaining, cap);
  std::string out;
  out.reserve(static_cast<std::size_t>(std::min(declared, RESERVE_CAP)));
  // Read until the entry ends or one byte past what is allowed is seen.
  constexpr std::size_t CHUNK = 1 << 16;
  while (out.size() <= allowed) {
    const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(CHUNK, allowed + 1 - out.size()));
    const std::size_t at = out.size();
    out.resize(at + want);
    const zip_int64_t got = zip_fread(zf, out.data() + at, want);
    if (got < 0) {
      std::string m = zip_file_strerror(zf);
      zip_fclose(zf);
      return std::unexpected(IoError::zip(std::string(name) + ": " + m));
    }
    out.resize(at + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  zip_fclose(zf);
  if (out.size() > allowed) {
    if (remaining < cap) return std::unexpected(IoError::too_large("package expands to more than 1 GB"));
    return std::unexpected(
        IoError::too_large(std::string(name) + " expands to more than " + std::to_string(cap) + " bytes"));
  }
  read_total_ += out.size();
  return std::optional<std::string>(std::move(out));
}

std::expected<std::optional<xml::El>, IoError> Package::read_xml(std::string_view name) {
  auto bytes = read(name);
  if (!bytes) return std::unexpected(bytes.error());
  if (!*bytes) return std::optional<xml::El>{};
  auto el = xml::parse(**bytes);
  if (!el) {
    if (el.error().kind == IoError::Kind::Xml) {
      return std::unexpected(IoError::xml(std::string(name) + ": " + el.error().message));
    }
    return std::unexpected(el.error());
  }
  return std::optional<xml::El>(std::move(*el));
}

std::expected<std::vector<Rel>, IoError> Package::rels(std::string_view source) {
  while (source.starts_with('/')) source.remove_prefix(1);
  const auto slash = source.rfind('/');
  const std::string folder(slash == std::string_view::npos ? std::string_view{} : source.substr(0, slash));
  const std::string file(slash == std::string_view::npos ? source : source.substr(slash + 1));
  const std::string part = folder.empty() ? "_rels/" + file + ".rels" : folder + "/_rels/" + file + ".rels";
  auto bytes = read(part);
  if (!bytes) return std::unexpected(bytes.error());
  std::vector<Rel> out;
  if (!*bytes) return out;
  const auto root = xml::parse(**bytes);
  if (!root) return out;
  for (const auto* r : root->kids("Relationship")) {
    const auto* id = r->attr("Id");
    const auto* target = r->attr("Target");
    if (!id || !target) continue;
    Rel rel;
    rel.id = *id;
    if (const auto* type = r->attr("Type")) {
      const auto last = type->rfind('/');
      rel.kind = last == std::string::npos ? *type : type->substr(last + 1);
    }
    const auto* mode = r->attr("TargetMode");
    if (mode && support::text::iequals_ascii(*mode, "external")) {
      rel.external = true;
      rel.target = *target;
    } else {
      rel.target = resolve(folder, *target);
    }
    out.push_back(std::move(rel));
  }
  return out;
}

std::optional<std::string> unsafe_entry_name(std::string_view name) {
  if (name.empty()) return "is empty";
  if (!support::utf8::is_valid(name)) return "is not UTF-8";
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) return "holds a control character";
    if (c == '\\') return "holds a backslash";
  }
  if (name.front() == '/') return "is absolute";
  if (name.size() >= 2 && name[1] == ':' && support::text::is_alpha(name[0])) return "names a drive";
  std::size_t i = 0;
  while (i <= name.size()) {
    const auto slash = name.find('/', i);
    const auto seg = name.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
    if (seg.empty() || seg == "." || seg == "..") return "has an empty, \".\" or \"..\" segment";
    if (slash == std::string_view::npos) break;
    i = slash + 1;
  }
  return std::nullopt;
}

}  // namespace tabulex_xlsx::package
