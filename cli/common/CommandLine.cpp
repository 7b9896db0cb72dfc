/*
 * Builds the full text of a usage error and refuses options given with an empty value, the two
 * steps ParseCommandArguments adds around CLI11's parse.
 */
#include "cli/common/CommandLine.h"

namespace tsc::cli {

std::string UsageErrorText(const std::string& complaint, const std::string& usage,
                           const std::string& command) {
    // An empty command names the program alone: ("x", usage, "") gives "x\n" + usage + "Run
    // 'tscsim-cli --help' for details.\n".
    const std::string name = command.empty() ? "tscsim-cli" : "tscsim-cli " + command;
    return complaint + "\n" + usage + "Run '" + name + " --help' for details.\n";
}

void RefuseEmptyValues(const CLI::App& app) {
    for (const CLI::Option* option : app.get_options()) {
        // Flags take no value, and the files are no option.
        if (option->get_positional() || option->get_type_size_max() == 0)
            continue;
        for (const std::string& value : option->results())
            if (value.empty())
                throw Complaint{option->get_name() +
                                ": the value is empty; give one, or leave the option out for "
                                "its default"};
    }
}

}  // namespace tsc::cli
