#pragma once
// Test helpers shared by the component tests: a fresh game directory made current for one test, whole-file
// reads and writes, and fixed-width name fields.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qet_test {

using Bytes = std::vector<uint8_t>;

// A new empty directory, the current one while the object lives; removed with everything in it afterwards.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix) : old_(std::filesystem::current_path()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
    if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary directory";
    path_ = tmpl;
    std::filesystem::current_path(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::current_path(old_, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path old_, path_;
};

inline void put_file(const std::filesystem::path& name, const Bytes& b) {
  std::ofstream f(name, std::ios::binary);
  f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

inline Bytes get_file(const std::filesystem::path& name) {
  std::ifstream f(name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(f), {});
}

// A text in a zero-padded field of N bytes.
template <size_t N>
std::array<uint8_t, N> name_of(const std::string& s) {
  std::array<uint8_t, N> a{};
  std::copy_n(s.begin(), std::min(s.size(), N), a.begin());
  return a;
}

}  // namespace qet_test
