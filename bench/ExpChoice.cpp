// Which exponential should the sweep use: TableExp or the C library's expl?
// Measures, with fixed seeds:
//   1. the table against libquadmath's exp2q;
//   2. the error of both against libquadmath's expq, in ulps of extended
//      precision, on 2·10^6 arguments across the exponential's computing range;
//   3. the time per call;
//   4. how many printed listing lines change when a whole sweep uses TableExp
//      instead of expl, on about 10^6 points over a spread of parameter sets, and
//      which of the two lines the correctly rounded exponential gives; with
//      --rounded also on how many lines TableExp and the correctly rounded
//      exponential differ (about 5 minutes more).
//
// Measured on the 2-core development machine (AMD EPYC, glibc 2.36):
//   1. hi + lo is exp2q's value
//   2. TableExp at most 0.503 ulp, misrounded 923 of 2·10^6 arguments;
//      expl at most 0.896 ulp, misrounded 188,007; the two differ in 9.4 %
//   3. TableExp about 18 ns, expl about 56 ns per call
//   4. 5 of 1,005,000 lines change, 4 of them beyond the last digit (a different
//      last bit of the integral moves the exponent by one ulp, which moves I by
//      |exponent| ulps: up to 26 units of the 15th significant digit); in all 5
//      the correctly rounded exponential gives TableExp's line; TableExp and the
//      correctly rounded exponential give the same 1,005,000 lines.
// So the lines that change are expl's misroundings showing through, and TableExp
// makes a run about 2.3 times faster: the sweep uses it (ExtendedExp.h).

#include <quadmath.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "core/Exponential.h"
#include "core/TableExp.h"
#include "core/TscParameters.h"
#include "presentation/PointLine.h"

namespace {

using tsc::Extended;
using tsc::TableExp;

Extended LibraryExp(double a) {
    return expl(static_cast<Extended>(a));
}

// The correctly rounded value (libquadmath's 113 bits, rounded to 64).
Extended RoundedExp(double a) {
    return static_cast<Extended>(expq(static_cast<__float128>(a)));
}

double UlpError(Extended value, __float128 exact) {
    const Extended rounded = static_cast<Extended>(exact);
    const Extended ulp = nextafterl(fabsl(rounded), INFINITY) - fabsl(rounded);
    return static_cast<double>(fabsq((static_cast<__float128>(value) - exact) / ulp));
}

void CheckTable() {
    double worst = 0;
    for (int j = 0; j < 256; ++j) {
        const __float128 exact = exp2q(static_cast<__float128>(j) / 256);
        const __float128 held = static_cast<__float128>(tsc::kExp2Table[j].hi) +
                                static_cast<__float128>(tsc::kExp2Table[j].lo);
        worst = std::fmax(worst, static_cast<double>(fabsq((held - exact) / exact)));
    }
    std::printf("1. table: hi + lo differs from exp2q by at most %.2g relative\n", worst);
}

void CompareAccuracy() {
    std::mt19937_64 random(1);
    std::uniform_real_distribution<double> wide(tsc::kExpUnderflowThreshold + 0.01,
                                                tsc::kExpOverflowThreshold - 0.01);
    std::uniform_real_distribution<double> usual(-60, 0);  // where most integrands lie
    const long count = 2000000;
    long tableWrong = 0, libraryWrong = 0, differ = 0;
    double tableWorst = 0, libraryWorst = 0;
    for (long k = 0; k < count; ++k) {
        const double a = k % 2 ? wide(random) : usual(random);
        const __float128 exact = expq(static_cast<__float128>(a));
        const Extended rounded = static_cast<Extended>(exact);
        const Extended table = TableExp(a);
        const Extended library = LibraryExp(a);
        tableWrong += table != rounded;
        libraryWrong += library != rounded;
        differ += table != library;
        tableWorst = std::fmax(tableWorst, UlpError(table, exact));
        libraryWorst = std::fmax(libraryWorst, UlpError(library, exact));
    }
    std::printf(
        "2. error on %ld arguments: TableExp at most %.4f ulp, misrounded %ld; "
        "expl at most %.4f ulp, misrounded %ld; the two differ %ld times\n",
        count, tableWorst, tableWrong, libraryWorst, libraryWrong, differ);
}

template <typename Exp>
double NanosecondsPerCall(Exp exp) {
    const int count = 5000000;
    volatile Extended sink = 0;
    Extended sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < count; ++k)
        sum += exp(-30.0 - k * 1e-6);
    const auto end = std::chrono::steady_clock::now();
    sink = sum;
    (void)sink;
    return std::chrono::duration<double, std::nano>(end - start).count() / count;
}

// The exponential's range rule around either function.
template <typename Exp>
Extended Ranged(double a, Exp exp) {
    if (a >= tsc::kExpOverflowThreshold)
        return INFINITY;
    if (a <= tsc::kExpUnderflowThreshold)
        return 0;
    return exp(a);
}

struct Parameters {
    double S, E, V, B, n, N, To;
};

// One step's current, in the operations and order of ComputeTscStep (without
// its checks: the parameter sets below raise no fault).
template <typename Exp>
double Current(const Parameters& p, double T, Exp exp) {
    const double k = tsc::kBoltzmann;
    const double S_m2 = static_cast<double>(tsc::kSquareMillimetre * p.S);
    const double E_J = static_cast<double>(static_cast<Extended>(p.E) * tsc::kElectronVolt);
    const double B_Ks = static_cast<double>(tsc::kPerMinute * p.B);
    const double N_m2 = static_cast<double>(static_cast<Extended>(p.N) * tsc::kPerSquareCentimetre);
    const Extended negE = -static_cast<Extended>(E_J);
    auto factor = [&](double x) {
        return Ranged(static_cast<double>(negE / (static_cast<Extended>(k) * x)), exp);
    };

    const double h = static_cast<double>((static_cast<Extended>(T) - p.To) / p.n);
    double sum = 0;
    for (double i = 1; static_cast<Extended>(p.n) - 1 >= i; i = i + 1)
        sum = static_cast<double>(factor(static_cast<double>(static_cast<Extended>(i) * h + p.To)) +
                                  sum);
    const double start = static_cast<double>(factor(p.To) + 2 * static_cast<Extended>(sum));
    const double integral =
        static_cast<double>(((factor(T) + start) * static_cast<Extended>(h)) * 0.5L);
    const double exponent = static_cast<double>(negE / (static_cast<Extended>(k) * T) -
                                                (static_cast<Extended>(p.V) / B_Ks) * integral);
    const Extended prefactor =
        ((static_cast<Extended>(tsc::kChargeFactor) * p.V) * N_m2) * static_cast<Extended>(S_m2);
    return static_cast<double>(Ranged(exponent, exp) * prefactor);
}

// True when two listing lines differ in the last digit of the current only.
bool DiffersInLastDigitOnly(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    std::size_t first = 0;
    while (a[first] == b[first])
        ++first;
    const std::size_t current = a.find("[k]");
    std::size_t end = a.find('E', current);  // the mantissa ends at the exponent …
    if (end == std::string::npos)
        end = a.rfind("  [A]");  // … or at the unit
    return first + 1 == end && a.compare(end, std::string::npos, b, end, std::string::npos) == 0;
}

// With `againstRounded`, every line is also computed with the correctly rounded
// exponential and compared with TableExp's (libquadmath is slow: minutes).
void CompareListings(bool againstRounded) {
    std::mt19937_64 random(12345);
    auto uniform = [&](double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(random);
    };
    long lines = 0, changed = 0, beyondLastDigit = 0, tableRight = 0, libraryRight = 0;
    long tableWrong = 0;
    for (int set = 0; set < 5000; ++set) {
        Parameters p{1,
                     uniform(0.3, 1.5),
                     std::pow(10.0, uniform(6, 13)),
                     uniform(0.5, 20),
                     set % 10 == 0 ? 1000.0 : 100.0,
                     1e13,
                     std::round(uniform(50, 300))};
        for (double T = p.To; T <= p.To + 200; T += 1) {
            const std::string library = tsc::FormatPointLine({T, Current(p, T, LibraryExp)});
            const std::string table = tsc::FormatPointLine({T, Current(p, T, TableExp)});
            ++lines;
            if (againstRounded && library == table)
                tableWrong += table != tsc::FormatPointLine({T, Current(p, T, RoundedExp)});
            if (library == table)
                continue;
            ++changed;
            beyondLastDigit += !DiffersInLastDigitOnly(library, table);
            const std::string rounded = tsc::FormatPointLine({T, Current(p, T, RoundedExp)});
            tableRight += table == rounded;
            libraryRight += library == rounded;
            std::printf("   expl:     %s\n   TableExp: %s\n   rounded:  %s\n", library.c_str(),
                        table.c_str(), rounded.c_str());
        }
    }
    std::printf(
        "4. listing lines: %ld of %ld changed, %ld of them beyond the last digit; "
        "the correctly rounded exponential gives TableExp's line %ld times, expl's %ld\n",
        changed, lines, beyondLastDigit, tableRight, libraryRight);
    if (againstRounded)
        std::printf("   lines where TableExp and the correctly rounded exponential differ: %ld\n",
                    tableWrong + (changed - tableRight));
}

}  // namespace

int main(int argc, char** argv) {
    const bool againstRounded = argc > 1 && std::string(argv[1]) == "--rounded";
    CheckTable();
    CompareAccuracy();
    std::printf("3. time per call: TableExp %.1f ns, expl %.1f ns\n", NanosecondsPerCall(TableExp),
                NanosecondsPerCall(LibraryExp));
    CompareListings(againstRounded);
    return 0;
}
