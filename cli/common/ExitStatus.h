#pragma once

// The exit statuses of every command of tscsim-cli.
namespace tsc::cli {

inline constexpr int kExitDone = 0;
// An error ended the command, or stdout could not be written.
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsageError = 2;
// As a shell reports a program ended by SIGINT: 128 + 2.
inline constexpr int kExitInterrupted = 130;

}  // namespace tsc::cli
