#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The plain values between the fitting steps: what the user asks for, and what
// the fit found. The window and the command line fill and read the same structs.
namespace tsc::analysis {

enum class PeakOrder { First, Second, General };
enum class BackgroundKind { None, Constant, Linear, Exponential };

// A user's starting point for one peak: its maximum temperature and, if known
// (> 0), its activation energy.
struct PeakStart {
    double Tm_K = 0;
    double E_eV = 0;
};

struct FitSettings {
    double heatingRate_K_per_min = 2;  // B, as in the window's field
    double area_mm2 = 1;               // S, for the trap density N
    std::optional<int> peaks;  // 1–13; nullopt: chosen by an information criterion (≤ 8)
    PeakOrder order = PeakOrder::First;
    BackgroundKind background = BackgroundKind::None;
    std::vector<PeakStart> starts;  // empty: found from the curve
    bool fixE = false;              // hold E at its starting value
    bool fixV = false;              // hold V at its starting value
    bool fixB = false;              // hold the order b at its starting value (general order)
};

struct PeakResult {
    PeakOrder order = PeakOrder::First;
    double b = 1;  // kinetic order: 1, 2, or the fitted general order
    double b_stderr = 0;
    double E_eV = 0, E_eV_stderr = 0;
    double V_per_s = 0, V_per_s_stderr = 0;
    double N_per_cm2 = 0, N_per_cm2_stderr = 0;
    double Tm_K = 0;  // the fitted component's own maximum
    double Im = 0;    // its current there
};

struct BackgroundResult {
    BackgroundKind kind = BackgroundKind::None;
    std::vector<double> values;   // A; A, B; or A, B, C of A + B·T or A + B·exp(T/C)
    std::vector<double> stderrs;  // beside each value
};

struct FitResult {
    std::vector<PeakResult> peaks;  // sorted by Tm
    BackgroundResult background;
    std::size_t points = 0;
    double fom_percent = 0;  // 100·Σ|y − f| / Σy
    double r_squared = 0;
    double reduced_chi_squared = 0;
    bool converged = false;
    int iterations = 0;
    double seconds = 0;  // the fit's own time
    // The curves on the measured temperatures, for plotting and the CSV.
    std::vector<double> T, measured, fitted, residual;
    std::vector<std::vector<double>> components;  // one per peak, in the order of `peaks`
};

// Thrown when the fit cannot start (too few points for the parameters, a
// starting value out of range …); what() is the sentence the user sees, and
// japanese() the same sentence for the window.
class FitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    FitError(const std::string& message, std::string japanese)
        : std::runtime_error(message), m_japanese(std::move(japanese)) {}
    // The English sentence where no Japanese one was given.
    std::string japanese() const { return m_japanese.empty() ? what() : m_japanese; }

private:
    std::string m_japanese;
};

// Thrown when `cancel` became true during the fit.
class FitCancelled : public std::runtime_error {
public:
    FitCancelled() : std::runtime_error("The fit was stopped.") {}
    std::string japanese() const { return "フィットを中止しました"; }
};

}  // namespace tsc::analysis
