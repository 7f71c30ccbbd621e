// Writing goes through minizip over memory callbacks, with DOS date
// 0x00210000 for every entry, deflate level 6, no extra fields and ZIP64 only
// for entries of 4 GiB or more, so the same parts give the same bytes. (minizip
// has its own zip.h, so it lives apart from the libzip reader.)
#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "tabulex/xlsx/package/package.hpp"

namespace tabulex_xlsx::package {

// The archive grows in a string; minizip seeks back to patch local headers.
struct ZipOut::Writer {
  std::string buf;
  std::size_t pos = 0;
  zipFile zf = nullptr;
  std::set<std::string> names;  // lower-cased, to refuse repeats

  static voidpf open(voidpf opaque, const void*, int) { return opaque; }
  static uLong read(voidpf, voidpf, void*, uLong) { return 0; }
  static uLong write(voidpf, voidpf stream, const void* data, uLong size) {
    auto* w = static_cast<Writer*>(stream);
    if (w->pos + size > w->buf.size()) w->buf.resize(w->pos + size);
    std::memcpy(w->buf.data() + w->pos, data, size);
    w->pos += size;
    return size;
  }
  static ZPOS64_T tell(voidpf, voidpf stream) { return static_cast<Writer*>(stream)->pos; }
  static long seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
    auto* w = static_cast<Writer*>(stream);
    std::uint64_t base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = w->pos;
    if (origin == ZLIB_FILEFUNC_SEEK_END) base = w->buf.size();
    if (base + offset > w->buf.size()) return -1;
    w->pos = static_cast<std::size_t>(base + offset);
    return 0;
  }
  static int close(voidpf, voidpf) { return 0; }
  static int error(voidpf, voidpf) { return 0; }
};

ZipOut::ZipOut() : writer_(std::make_unique<Writer>()) {
  zlib_filefunc64_def ff{};
  ff.zopen64_file = &Writer::open;
  ff.zread_file = &Writer::read;
  ff.zwrite_file = &Writer::write;
  ff.ztell64_file = &Writer::tell;
  ff.zseek64_file = &Writer::seek;
  ff.zclose_file = &Writer::close;
  ff.zerror_file = &Writer::error;
  ff.opaque = writer_.get();
  writer_->zf = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &ff);
}

ZipOut::ZipOut(ZipOut&&) noexcept = default;
ZipOut& ZipOut::operator=(ZipOut&&) noexcept = default;
ZipOut::~ZipOut() {
  if (writer_ && writer_->zf) zipClose(writer_->zf, nullptr);
}

std::expected<void, IoError> ZipOut::add(std::string_view name, std::string_view bytes) {
  if (!writer_->zf) return std::unexpected(IoError::zip("the zip writer could not start"));
  if (const auto why = unsafe_entry_name(name)) {
    return std::unexpected(IoError::invalid("internal error: the part name \"" + std::string(name) + "\" " + *why));
  }
  if (!writer_->names.insert(normalize(name)).second) {
    return std::unexpected(IoError::invalid("internal error: two parts named \"" + std::string(name) + "\""));
  }
  zip_fileinfo zi{};
  zi.dosDate = 0x00210000;
  const std::string entry(name);
  const int zip64 = bytes.size() >= 0xFFFFFFFFull ? 1 : 0;
  if (zipOpenNewFileInZip4_64(writer_->zf, entry.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                              -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, zip64) != ZIP_OK) {
    return std::unexpected(IoError::zip("could not start the entry"));
  }
  constexpr std::size_t CHUNK = 1u << 30;
  for (std::size_t at = 0; at < bytes.size(); at += CHUNK) {
    const auto len = static_cast<unsigned>(std::min(CHUNK, bytes.size() - at));
    if (zipWriteInFileInZip(writer_->zf, bytes.data() + at, len) != ZIP_OK) {
      return std::unexpected(IoError::zip("could not write the entry"));
    }
  }
  if (zipCloseFileInZip(writer_->zf) != ZIP_OK) return std::unexpected(IoError::zip("could not close the entry"));
  return {};
}

std::expected<std::string, IoError> ZipOut::finish() && {
  if (!writer_->zf) return std::unexpected(IoError::zip("the zip writer could not start"));
  const int rc = zipClose(writer_->zf, nullptr);
  writer_->zf = nullptr;
  if (rc != ZIP_OK) return std::unexpected(IoError::zip("could not write the zip directory"));
  return std::move(writer_->buf);
}

}  // namespace tabulex_xlsx::package
