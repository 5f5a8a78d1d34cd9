#include "content/file_name.h"

#include <cerrno>
#include <system_error>

std::filesystem::path pathOf(std::string_view utf8Name) {
  // The char8_t form is read as UTF-8 on every system; a plain char string
  // would be read in the C runtime's code page on Windows.
  const auto* begin = reinterpret_cast<const char8_t*>(utf8Name.data());
  try {
    return std::filesystem::path(std::u8string_view(begin, utf8Name.size()));
  } catch (const std::system_error&) {
    // Bytes that are no UTF-8 (possible only on Windows, where the name must
    // be converted): a name no file has, so that opening it fails plainly.
    return std::filesystem::path(u8"\uFFFD");
  }
}

std::string nameOf(const std::filesystem::path& path) {
  try {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
  } catch (const std::system_error&) {
    // A Windows name with half of a UTF-16 pair: shown, never opened again.
    return "\xEF\xBF\xBD";
  }
}

std::FILE* openFile(const std::string& utf8Name, const char* mode) {
#ifdef _WIN32
  const std::filesystem::path path = pathOf(utf8Name);
  std::wstring wideMode;
  for (const char* at = mode; *at != '\0'; ++at) wideMode += static_cast<wchar_t>(*at);
  errno = 0;
  return _wfopen(path.c_str(), wideMode.c_str());
#else
  return std::fopen(utf8Name.c_str(), mode);
#endif
}
