// tscsim-cli: a calculation run without a window (SimulateCommand.h), or one
// of the commands that analyse measured curves: fit (FitCommand.h), and the
// classical kinetic methods rates, initial-rise and shape (RatesCommand.h,
// InitialRiseCommand.h, ShapeCommand.h), and those of depolarization curves
// polarization, bucci, the permittivity they imply, windows and partial-heating
// (PolarizationCommand.h, BucciCommand.h, PermittivityCommand.h,
// WindowsCommand.h, PartialHeatingCommand.h).

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "cli/dielectric/BucciCommand.h"
#include "cli/dielectric/PermittivityCommand.h"
#include "cli/dielectric/PolarizationCommand.h"
#include "cli/dielectric/PartialHeatingCommand.h"
#include "cli/dielectric/WindowsCommand.h"
#include "cli/fit/FitCommand.h"
#include "cli/methods/InitialRiseCommand.h"
#include "cli/methods/RatesCommand.h"
#include "cli/methods/ShapeCommand.h"
#include "cli/simulate/SimulateCommand.h"

int main(int argc, char** argv) {
    // A reader that closes the pipe early makes the next write fail, and the
    // command says that its output was cut short and exits with 1, rather than
    // ending silently by the signal.
    std::signal(SIGPIPE, SIG_IGN);

    const std::string command = argc > 1 ? argv[1] : "";
    const std::vector<std::string> rest(argv + std::min(argc, 2), argv + argc);
    if (command == "fit")
        return tsc::cli::RunFitCommand(rest);
    if (command == "rates")
        return tsc::cli::RunRatesCommand(rest);
    if (command == "initial-rise")
        return tsc::cli::RunInitialRiseCommand(rest);
    if (command == "shape")
        return tsc::cli::RunShapeCommand(rest);
    if (command == "polarization")
        return tsc::cli::RunPolarizationCommand(rest);
    if (command == "bucci")
        return tsc::cli::RunBucciCommand(rest);
    if (command == "permittivity")
        return tsc::cli::RunPermittivityCommand(rest);
    if (command == "windows")
        return tsc::cli::RunWindowsCommand(rest);
    if (command == "partial-heating")
        return tsc::cli::RunPartialHeatingCommand(rest);
    return tsc::cli::RunSimulateCommand(std::vector<std::string>(argv + 1, argv + argc));
}
