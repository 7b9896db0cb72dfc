#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/models/PeakModels.h"
#include "core/PhysicalConstants.h"

namespace tsc::analysis {

namespace {

// The distribution is followed to ±7σ: what lies beyond weighs 3e-12.
constexpr double kReach = 7;
// The nodes' spacing in E', in units of k·T0 (see the class's comment).
constexpr double kStepOfKT0 = 0.5;
// At least this many nodes either side of the middle: Δz ≤ 1.
constexpr int kFewestHalfNodes = 7;
// Each level's Boltzmann integral runs from this fraction of T0: in effect from
// 0 K, for exp(−E/kT) is nothing there.
constexpr double kFromNearZero = 1e-3;

}  // namespace

GaussianEnergyPeak::GaussianEnergyPeak(const PeakParameters& p, const PeakContext& c) {
    const double sigma = p.E_width_eV;
    const double step = kStepOfKT0 * kBoltzmann_eV * c.T0;
    const double wanted = step > 0 ? std::ceil(kReach * sigma / step) : kFewestHalfNodes;
    const int half = static_cast<int>(std::clamp<double>(wanted, kFewestHalfNodes, 1 << 16));
    const double dz = kReach / half;
    PeakContext fromZero = c;
    fromZero.T0 = kFromNearZero * c.T0;
    double total = 0;
    std::vector<double> weights;
    for (int j = -half; j <= half; ++j) {
        const double z = j * dz;
        weights.push_back(std::exp(-0.5 * z * z));
        total += weights.back();
    }
    m_nodes.reserve(weights.size());
    for (int j = -half; j <= half; ++j) {
        const double z = j * dz;
        PeakParameters node = p;
        node.E_eV = p.E_eV + sigma * z;
        node.b = 1;
        node.E_width_eV = 0;
        if (node.E_eV > 0)
            m_nodes.push_back({z, weights[static_cast<std::size_t>(j + half)] / total,
                               FirstOrderPeak(node, fromZero)});
    }
}

namespace {

void Accumulate(PeakValue& sum, const PeakValue& v, double weight, double z) {
    sum.value += weight * v.value;
    sum.dE += weight * v.dE;
    sum.dLog10V += weight * v.dLog10V;
    sum.dLog10N += weight * v.dLog10N;
    sum.dWidth += weight * z * v.dE;
}

}  // namespace

PeakValue GaussianEnergyPeak::At(double T) const {
    PeakValue sum;
    for (const Node& n : m_nodes)
        Accumulate(sum, n.peak.At(T), n.weight, n.z);
    return sum;
}

void GaussianEnergyPeak::At(std::span<const double> T, std::span<PeakValue> out) const {
    std::fill(out.begin(), out.end(), PeakValue{});
    std::vector<PeakValue> node(T.size());
    for (const Node& n : m_nodes) {
        n.peak.At(T, node);
        for (std::size_t i = 0; i < T.size(); ++i)
            Accumulate(out[i], node[i], n.weight, n.z);
    }
}

// d ln I/dT = Σ w·I_j·(d ln I_j/dT) / Σ w·I_j.
double GaussianEnergyPeak::LogSlope(double T) const {
    double weighted = 0, total = 0;
    for (const Node& n : m_nodes) {
        const double I = n.weight * n.peak.At(T).value;
        weighted += I * n.peak.LogSlope(T);
        total += I;
    }
    if (total > 0)
        return weighted / total;
    return m_nodes.empty() ? 0 : m_nodes[m_nodes.size() / 2].peak.LogSlope(T);
}

}  // namespace tsc::analysis
