#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the real tscsim-cli (TSCSIM_CLI_PATH), by default in the C locale, and
// keeps its streams and exit status.
namespace tsc::test {

struct CliOutcome {
    std::string out;
    std::string err;
    int status = -1;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The lines of a program's output, without their line breaks.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A folder of the test's own for the files it hands the program, removed
// with it; `prefix` names the test in the folder's name.
class TestFolder {
public:
    explicit TestFolder(const std::string& prefix)
        : m_path(std::filesystem::temp_directory_path() /
                 (prefix + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(m_path);
    }
    ~TestFolder() { std::filesystem::remove_all(m_path); }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    // Writes `text` to the file `name` in the folder; its path.
    std::string File(const std::string& name, const std::string& text) const {
        const std::string path = (m_path / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ShellQuoted(const std::string& argument) {
    std::string quoted = "'";
    for (char c : argument)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// `environment` goes before the command; `stdoutRedirection` replaces the capture
// of stdout (">&-" closes it), which then reads as empty.
inline CliOutcome RunTscsimCli(const std::vector<std::string>& arguments,
                               const std::string& environment = "LC_ALL=C",
                               const std::string& stdoutRedirection = {}) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto stem = "tscsim-cli-run-" + std::to_string(::getpid());
    const auto outPath = dir / (stem + ".out");
    const auto errPath = dir / (stem + ".err");
    std::string command = environment + " " + ShellQuoted(TSCSIM_CLI_PATH);
    for (const auto& argument : arguments)
        command += " " + ShellQuoted(argument);
    command += stdoutRedirection.empty() ? " >" + ShellQuoted(outPath) : " " + stdoutRedirection;
    command += " 2>" + ShellQuoted(errPath) + " </dev/null";
    const int raw = std::system(command.c_str());
    CliOutcome outcome{ReadWholeFile(outPath), ReadWholeFile(errPath),
                       WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
    std::filesystem::remove(outPath);
    std::filesystem::remove(errPath);
    return outcome;
}

}  // namespace tsc::test
