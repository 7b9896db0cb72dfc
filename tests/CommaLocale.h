#pragma once

// A real de_DE locale (decimal separator ","), compiled with localedef into a
// folder of the test's own: the machine's locales are neither needed nor
// touched. While the object lives, LOCPATH points there and LANG names it, so
// that setlocale(LC_ALL, "") (as Qt's application does) makes the C library
// write "," where it formats numbers.

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tsc::test {

class CommaLocale {
public:
    static constexpr const char* kName = "de_DE.UTF-8";

    CommaLocale()
        : m_dir(std::filesystem::temp_directory_path() /
                ("tscsim-comma-locale-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_dir);
        const std::string compile =
            "localedef -i de_DE -f UTF-8 '" + (m_dir / kName).string() + "' 2>/dev/null";
        m_compiled = std::system(compile.c_str()) == 0;
        ::setenv("LOCPATH", m_dir.c_str(), 1);
        ::setenv("LANG", kName, 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_NUMERIC");
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
        std::filesystem::remove_all(m_dir);
    }
    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    // False when localedef failed; the package 'locales' provides it
    // (scripts/install-deps.sh).
    bool Compiled() const { return m_compiled; }

    // The process's locale set from the environment, as Qt does; true when the
    // C library now writes "," as its decimal separator.
    bool Apply() const {
        return std::setlocale(LC_ALL, "") != nullptr && *std::localeconv()->decimal_point == ',';
    }

private:
    std::filesystem::path m_dir;
    bool m_compiled = false;
};

}  // namespace tsc::test
