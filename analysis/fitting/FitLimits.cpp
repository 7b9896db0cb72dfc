/*
 * Maps each choice enum of FitLimits.h to the names the command line and reports use, and back. It
 * uses one small table per enum, searched linearly, so each name and its value appear in one place
 * only. It also gives the text formula of each background and the order b a peak of each order
 * starts from.
 */
#include "analysis/fitting/FitLimits.h"

#include <array>
#include <utility>

namespace tsc::analysis {

namespace {

// Names are matched exactly, case included: "First" or "Gaussian" finds nothing.
constexpr std::array<std::pair<std::string_view, PeakOrder>, 3> kOrders{{
    {"first", PeakOrder::First},
    {"second", PeakOrder::Second},
    {"general", PeakOrder::General},
}};
constexpr std::array<std::pair<std::string_view, BackgroundKind>, 4> kBackgrounds{{
    {"none", BackgroundKind::None},
    {"constant", BackgroundKind::Constant},
    {"linear", BackgroundKind::Linear},
    {"exponential", BackgroundKind::Exponential},
}};
constexpr std::array<std::pair<std::string_view, Weighting>, 2> kWeightings{{
    {"none", Weighting::None},
    {"poisson", Weighting::Poisson},
}};
constexpr std::array<std::pair<std::string_view, PeakKind>, 2> kPeakKinds{{
    {"trap", PeakKind::Trap},
    {"dipole", PeakKind::Dipole},
}};
constexpr std::array<std::pair<std::string_view, PeakDistribution>, 2> kDistributions{{
    {"none", PeakDistribution::None},
    {"gaussian", PeakDistribution::Gaussian},
}};

// Returns an empty view for a value missing from the table, such as an integer cast into the enum
// outside its members.
template <typename Table, typename Enum>
std::string_view NameIn(const Table& table, Enum value) {
    for (const auto& [name, v] : table)
        if (v == value)
            return name;
    return {};
}

// Enum must be given explicitly, since it cannot be deduced from a name. An unknown name, such as
// "gauss", gives nullopt.
template <typename Enum, typename Table>
std::optional<Enum> ValueIn(const Table& table, std::string_view name) {
    for (const auto& [n, v] : table)
        if (n == name)
            return v;
    return std::nullopt;
}

}  // namespace

std::string_view OrderName(PeakOrder order) {
    return NameIn(kOrders, order);
}
std::string_view BackgroundName(BackgroundKind kind) {
    return NameIn(kBackgrounds, kind);
}
std::string_view WeightingName(Weighting weighting) {
    return NameIn(kWeightings, weighting);
}
std::string_view PeakKindName(PeakKind kind) {
    return NameIn(kPeakKinds, kind);
}
std::string_view DistributionName(PeakDistribution distribution) {
    return NameIn(kDistributions, distribution);
}

// Every member is handled in the switch; the last return is reached only by a value outside the
// enum.
std::string_view BackgroundFormula(BackgroundKind kind) {
    switch (kind) {
        case BackgroundKind::None:
            return "";
        case BackgroundKind::Constant:
            return "A";
        case BackgroundKind::Linear:
            return "A + B·T";
        case BackgroundKind::Exponential:
            return "A + B·exp(T/C)";
    }
    return "";
}

std::optional<PeakOrder> OrderFromName(std::string_view name) {
    return ValueIn<PeakOrder>(kOrders, name);
}
std::optional<BackgroundKind> BackgroundFromName(std::string_view name) {
    return ValueIn<BackgroundKind>(kBackgrounds, name);
}
std::optional<Weighting> WeightingFromName(std::string_view name) {
    return ValueIn<Weighting>(kWeightings, name);
}
std::optional<PeakKind> PeakKindFromName(std::string_view name) {
    return ValueIn<PeakKind>(kPeakKinds, name);
}
std::optional<PeakDistribution> DistributionFromName(std::string_view name) {
    return ValueIn<PeakDistribution>(kDistributions, name);
}

// 1.5 lies inside kOrderRange [1, 3], between the first and second orders. The last return is for
// values outside the enum.
double StartingOrder(PeakOrder order) {
    switch (order) {
        case PeakOrder::First:
            return 1;
        case PeakOrder::Second:
            return 2;
        case PeakOrder::General:
            return 1.5;
    }
    return 1;
}

}  // namespace tsc::analysis
