#pragma once

#include <bit>
#include <cstdint>

#include "Exponential.h"
#include "ExtendedArithmetic.h"

// The run's exponential, defined exactly: e^a rounded to the nearest extended
// value (ties to even). Every path of the sweep computes this one function, so
// they agree bit for bit.
//
// Each stage below computes e^a as an unevaluated sum s + lo with a proven bound
// on its error, and keeps round(s + lo) only when the whole interval that the
// bound allows rounds to the same extended value (a Ziv test). The quick stage
// decides about 98.5 % of arguments, the accurate stage (RoundedExp.cpp) all but
// about one in 2·10^7 of the rest, and MPFR those.
//
// All arithmetic is x87 extended: each operation rounds to 64 bits, to nearest,
// with an error of at most half an ulp.
//
// The quick stage, for kExpUnderflowThreshold < a < kExpOverflowThreshold:
//   1. k = a·256/ln 2 rounded to the nearest integer (fistp; 256/ln 2 held as a
//      double moves k/256·ln 2 by 2^-35 of a step at most): |k| <= 2^18,
//      m = k div 256, j = k mod 256, and e^a = 2^m · 2^(j/256) · e^R with
//      R = a − k·ln2/256, |R| < 2^-9.52.
//   2. r1 = a − k·C1 is exact: C1 is ln2/256 cut to 46 bits, so k·C1 has at most
//      64 bits; for k != 0, a and k·C1 are multiples of 2^-62 and |r1| < 2^-9.
//      r = r1 − k·C2 with C2 = ln2/256 − C1 to 53 bits: |r − R| < 2^-74 + 2^-88.
//   3. p = r + r²·(1/2 + r/6 + r²/24 + r³/120 + r⁴/720), the coefficients past
//      1/2 as doubles: Taylor tail < 2^-78.9, r²·(…) within 2^-82, the last
//      addition's rounding < 2^-74; with step 2, |p − (e^R − 1)| < 2^-72.9.
//   4. With the table's 2^(j/256) = th + tl (th to 64 bits, tl the rest to 53
//      bits; th < 2), s = th and lo = th·p + tl: th·(error of p) < 2^-71.9, two
//      roundings < 2^-73 each, tl·p left out < 2^-73.5, the table 2^-117; so
//      |s + lo − 2^(j/256)·e^R| < 2^-70.7; B = 1.5·2^-71 bounds it.
//   5. The test: with B' = B + 2^-73 (the rounding of lo ± B', |lo| < 2^-8.5),
//      RN(s + RN(lo + B')) and RN(s + RN(lo − B')) enclose the rounding of every
//      value within B of s + lo, since rounding is monotonic. When they are equal,
//      that value is e^a's mantissa rounded, whatever the binade or a tie; else
//      the accurate stage decides (about 1.5 % of arguments).
//   6. The result times 2^m is exact: 2^-1023 < e^a < 2^1025 lies far inside the
//      extended range.
// Neither stage raises an invalid, division-by-zero or overflow flag, and the
// MPFR fallback restores the flags: the fast sweep reads them to find faults of
// its own arithmetic.
namespace tsc {

// e^a rounded to the nearest extended value (ties to even), for
// kExpUnderflowThreshold < a < kExpOverflowThreshold (a a double).
inline Extended RoundedExp(double a);

// The same, settled by MPFR at 64-bit precision: the reference, and the fallback
// for undecided arguments. Leaves the floating-point status flags unchanged.
Extended RoundedExpMpfr(double a);

namespace detail {

// 2^(j/256) = th + tl + (less than 2^-117): th to 64 bits, tl the rest to 53
// bits, t1 the first 32 bits of th (for exact products in the accurate stage).
struct Exp2Entry {
    Extended th;
    double tl;
    double t1;
};

inline constexpr Exp2Entry kExp2Table[256] = {
    {0x8.0p-3L, 0x0.0p+0, 0x1.0000000000000p+0},
    {0x8.058d7d2d5e5f6b1p-3L, -0x1.aca9d827dc46dp-65, 0x1.00b1afa400000p+0},
    {0x8.0b1ed4fd999ab6cp-3L, 0x1.299ab8cdb737fp-66, 0x1.0163da9e00000p+0},
    {0x8.10b40a1d81406d4p-3L, 0x1.9de0756294ccbp-68, 0x1.0216814200000p+0},
    {0x8.164d1f3bc030773p-3L, 0x1.ef95949ef4538p-65, 0x1.02c9a3e600000p+0},
    {0x8.1bea1708dde6056p-3L, -0x1.7ee11521ee5bbp-65, 0x1.037d42e000000p+0},
    {0x8.218af4373fc25ecp-3L, -0x1.8e0cbbe4b7032p-65, 0x1.04315e8600000p+0},
    {0x8.272fb97b2a5894cp-3L, 0x1.bc9d50684640cp-66, 0x1.04e5f72e00000p+0},
    {0x8.2cd8698ac2ba1d7p-3L, 0x1.f1523ada32906p-66, 0x1.059b0d3000000p+0},
    {0x8.3285071e0fc4547p-3L, -0x1.bdabcce1cb584p-65, 0x1.0650a0e200000p+0},
    {0x8.383594eefb6ee37p-3L, -0x1.dfe2b13c26c09p-67, 0x1.0706b29c00000p+0},
    {0x8.3dea15b9541b132p-3L, 0x1.9a2a22c37ff37p-66, 0x1.07bd42b600000p+0},
    {0x8.43a28c3acde4046p-3L, 0x1.af92eca13fd16p-67, 0x1.0874518600000p+0},
    {0x8.495efb3303efd3p-3L, -0x1.8e0028ff43d7dp-68, 0x1.092bdf6600000p+0},
    {0x8.4f1f656379c1a29p-3L, 0x1.e060c584d6b75p-68, 0x1.09e3ecac00000p+0},
    {0x8.54e3cd8f9c8c95dp-3L, 0x1.6c873d1d378c2p-67, 0x1.0a9c79b000000p+0},
    {0x8.5aac367cc487b15p-3L, -0x1.d1b5239ef559fp-66, 0x1.0b5586ce00000p+0},
    {0x8.6078a2f23642a9fp-3L, 0x1.8906d21cef09dp-66, 0x1.0c0f145e00000p+0},
    {0x8.664915b923fba04p-3L, -0x1.23e91db08e85dp-66, 0x1.0cc922b600000p+0},
    {0x8.6c1d919caef5c88p-3L, -0x1.4de43f316a169p-66, 0x1.0d83b23200000p+0},
    {0x8.71f61969e8d101p-3L, 0x1.d0b93e2bda955p-66, 0x1.0e3ec32c00000p+0},
    {0x8.77d2afefd4e256cp-3L, 0x1.2321d5fef2457p-65, 0x1.0efa55fc00000p+0},
    {0x8.7db357ff698d792p-3L, -0x1.bedc44ebd7b36p-65, 0x1.0fb66afe00000p+0},
    {0x8.8398146b919f1d4p-3L, 0x1.bac5a4bf754fbp-65, 0x1.1073028c00000p+0},
    {0x8.8980e8092da8527p-3L, 0x1.77e35db26319dp-65, 0x1.11301d0000000p+0},
    {0x8.8f6dd5af155ac6bp-3L, 0x1.d5847e0247027p-65, 0x1.11edbab400000p+0},
    {0x8.955ee03618e5fddp-3L, -0x1.a8a59b652e3a1p-65, 0x1.12abdc0600000p+0},
    {0x8.9b540a7902557a4p-3L, -0x1.08fba48dcef8ep-65, 0x1.136a814e00000p+0},
    {0x8.a14d575496efd9ap-3L, 0x1.01943b2586d02p-68, 0x1.1429aaea00000p+0},
    {0x8.a74ac9a79896e47p-3L, -0x1.e839bf44ab5f7p-67, 0x1.14e9593400000p+0},
    {0x8.ad4c6452c728924p-3L, 0x1.aae7baac277f2p-69, 0x1.15a98c8a00000p+0},
    {0x8.b3522a38e1e1032p-3L, -0x1.b88fa2bcb9b19p-67, 0x1.166a454600000p+0},
    {0x8.b95c1e3ea8bd6e7p-3L, -0x1.06e75e29d6b0ep-69, 0x1.172b83c600000p+0},
    {0x8.bf6a434adde0085p-3L, -0x1.c01d53a59bde1p-68, 0x1.17ed486800000p+0},
    {0x8.c57c9c4646f4ddep-3L, -0x1.1e8cb87b5f46dp-69, 0x1.18af938800000p+0},
    {0x8.cb932c1bae97a95p-3L, 0x1.6ec2f8bf04163p-65, 0x1.1972658200000p+0},
    {0x8.d1adf5b7e5ba9e6p-3L, -0x1.2ce12da5c6f95p-65, 0x1.1a35beb600000p+0},
    {0x8.d7ccfc09c50e2f8p-3L, -0x1.e96d25b600571p-68, 0x1.1af99f8000000p+0},
    {0x8.ddf042022e69cd6p-3L, -0x1.c31a977b03941p-65, 0x1.1bbe084000000p+0},
    {0x8.e417ca940e35a01p-3L, 0x1.778010f8c8e79p-66, 0x1.1c82f95200000p+0},
    {0x8.ea4398b45cd53cp-3L, 0x1.6e00a2643c1eap-66, 0x1.1d48731600000p+0},
    {0x8.f073af5a201352p-3L, 0x1.13fbb9a490df7p-65, 0x1.1e0e75ea00000p+0},
    {0x8.f6a8117e6c8e5c4p-3L, 0x1.9ff61121d1e50p-68, 0x1.1ed5022e00000p+0},
    {0x8.fce0c21c6726481p-3L, 0x1.6dafb42851e88p-65, 0x1.1f9c184200000p+0},
    {0x9.031dc431466b1dcp-3L, 0x1.dd6052a1253a2p-65, 0x1.2063b88600000p+0},
    {0x9.095f1abc540ca6bp-3L, 0x1.2d2cfcaac8e9ap-66, 0x1.212be35600000p+0},
    {0x9.0fa4c8beee4b12bp-3L, -0x1.a05adad684969p-65, 0x1.21f4991600000p+0},
    {0x9.15eed13c89689d3p-3L, 0x1.3ed55df5a7b24p-65, 0x1.22bdda2600000p+0},
    {0x9.1c3d373ab11c336p-3L, 0x1.fadb1c15cb594p-68, 0x1.2387a6e600000p+0},
    {0x9.228ffdc10a051adp-3L, -0x1.9b771ab34e7bap-70, 0x1.2451ffb800000p+0},
    {0x9.28e727d9531f9acp-3L, 0x1.55bef4f4a408dp-67, 0x1.251ce4fa00000p+0},
    {0x9.2f42b88f673aa7cp-3L, 0x1.a24ac31b2c56fp-66, 0x1.25e8571000000p+0},
    {0x9.35a2b2f13e6e92cp-3L, -0x1.66335f8b136d9p-66, 0x1.26b4565e00000p+0},
    {0x9.3c071a0eef94bc1p-3L, -0x1.83fa0618946f5p-66, 0x1.2780e34000000p+0},
    {0x9.426ff0fab1c04b6p-3L, 0x1.e2b9e079412d0p-65, 0x1.284dfe1e00000p+0},
    {0x9.48dd3ac8ddb7ed3p-3L, 0x1.c6ebdff1a1818p-66, 0x1.291ba75800000p+0},
    {0x9.4f4efa8fef70961p-3L, 0x1.7457d6892a8efp-66, 0x1.29e9df5000000p+0},
    {0x9.55c5336887894d5p-3L, 0x1.79cdd2deb1888p-67, 0x1.2ab8a66c00000p+0},
    {0x9.5c3fe86d6cc7fefp-3L, -0x1.5b9ac7035477cp-68, 0x1.2b87fd0c00000p+0},
    {0x9.62bf1cbb8d9756p-3L, -0x1.45a6eb5124789p-66, 0x1.2c57e39600000p+0},
    {0x9.6942d3720185ap-3L, 0x1.23aa6da0ea709p-65, 0x1.2d285a6e00000p+0},
    {0x9.6fcb0fb20ac4ba3p-3L, -0x1.3004431e67caap-66, 0x1.2df961f600000p+0},
    {0x9.7657d49f17ab08ep-3L, 0x1.41e8baa470676p-65, 0x1.2ecafa9200000p+0},
    {0x9.7ce9255ec4357abp-3L, 0x1.d5566a12b6a51p-68, 0x1.2f9d24aa00000p+0},
    {0x9.837f0518db8a96fp-3L, 0x1.1ab48c60b90bep-65, 0x1.306fe0a200000p+0},
    {0x9.8a1976f7597e996p-3L, -0x1.97030300cbd92p-65, 0x1.31432ede00000p+0},
    {0x9.90b87e266c189aap-3L, -0x1.8c38f3fdc1e49p-66, 0x1.32170fc400000p+0},
    {0x9.975c1dd47518c77p-3L, 0x1.0be1a58673c91p-65, 0x1.32eb83ba00000p+0},
    {0x9.9e0459320b7fa65p-3L, -0x1.bcf7934cb4a03p-67, 0x1.33c08b2600000p+0},
    {0x9.a4b13371fd166cap-3L, 0x1.629b3ddf96faep-65, 0x1.3496266e00000p+0},
    {0x9.ab62afc94ff864ap-3L, 0x1.88d1d8dcebce3p-66, 0x1.356c55f800000p+0},
    {0x9.b218d16f441d63dp-3L, -0x1.44a06cb85d81dp-67, 0x1.36431a2c00000p+0},
    {0x9.b8d39b9d54e5539p-3L, -0x1.755fa17570cf0p-65, 0x1.371a737200000p+0},
    {0x9.bf93118f3aa4cc1p-3L, 0x1.1ab098a6e2056p-65, 0x1.37f2623000000p+0},
    {0x9.c6573682ec32c2dp-3L, 0x1.3961b37da190ap-65, 0x1.38cae6d000000p+0},
    {0x9.cd200db8a0774cbp-3L, -0x1.a5fc8e2934464p-66, 0x1.39a401b600000p+0},
    {0x9.d3ed9a72cffb751p-3L, -0x1.0db5987d78b32p-66, 0x1.3a7db34e00000p+0},
    {0x9.dabfdff6367a2aap-3L, -0x1.cc8ec80073c53p-65, 0x1.3b57fbfe00000p+0},
    {0x9.e196e189d47242p-3L, 0x1.f228b58f3775ep-72, 0x1.3c32dc3000000p+0},
    {0x9.e872a276f0b98ffp-3L, 0x1.1a1185098e204p-65, 0x1.3d0e544e00000p+0},
    {0x9.ef5326091a111aep-3L, -0x1.7dbb83d851181p-65, 0x1.3dea64c000000p+0},
    {0x9.f6386f8e28ba651p-3L, -0x1.98dee326f2867p-65, 0x1.3ec70df000000p+0},
    {0x9.fd228256400dd06p-3L, -0x1.1fcab7cf9a08ep-69, 0x1.3fa4504a00000p+0},
    {0xa.041161b3d0121bep-3L, -0x1.03a48597dbdafp-66, 0x1.40822c3600000p+0},
    {0xa.0b0510fb9714fc2p-3L, 0x1.92dc79edb0fdap-67, 0x1.4160a21e00000p+0},
    {0xa.11fd9384a344cf7p-3L, 0x1.d23f4ceb22b8dp-66, 0x1.423fb27000000p+0},
    {0xa.18faeca8544b6e4p-3L, -0x1.f778d7de66270p-65, 0x1.431f5d9400000p+0},
    {0xa.1ffd1fc25cea188p-3L, 0x1.7d2e09800535bp-68, 0x1.43ffa3f800000p+0},
    {0xa.27043030c496819p-3L, -0x1.9217ec41fcc08p-65, 0x1.44e0860600000p+0},
    {0xa.2e102153e918f9ep-3L, 0x1.be67d04e071cfp-65, 0x1.45c2042a00000p+0},
    {0xa.3520f68e802bb93p-3L, -0x1.da174dbac4d04p-65, 0x1.46a41ed000000p+0},
    {0xa.3c36b345991b47cp-3L, -0x1.e1da88ae66397p-67, 0x1.4786d66800000p+0},
    {0xa.43515ae09e6809ep-3L, 0x1.a3b69062f03c4p-68, 0x1.486a2b5c00000p+0},
    {0xa.4a70f0c95768ec5p-3L, -0x1.44af24cf4fc14p-66, 0x1.494e1e1800000p+0},
    {0xa.5195786be9ef339p-3L, 0x1.b179e8df2b0c9p-65, 0x1.4a32af0c00000p+0},
    {0xa.58bef536dbeb6eep-3L, -0x1.6e1fca25fbf3fp-65, 0x1.4b17dea600000p+0},
    {0xa.5fed6a9b15138eap-3L, 0x1.cbd7f62171070p-67, 0x1.4bfdad5200000p+0},
    {0xa.6720dc0be08a20cp-3L, -0x1.d696f542a3373p-66, 0x1.4ce41b8000000p+0},
    {0xa.6e594cfeee86b1ep-3L, -0x1.9221cac3e676fp-65, 0x1.4dcb299e00000p+0},
    {0xa.7596c0ec55ff55bp-3L, 0x1.4168d142d6e19p-65, 0x1.4eb2d81c00000p+0},
    {0xa.7cd93b4e965356ap-3L, -0x1.84e92cabf1823p-65, 0x1.4f9b276800000p+0},
    {0xa.8420bfa298f70d1p-3L, 0x1.26d26dd197b06p-66, 0x1.508417f400000p+0},
    {0xa.8b6d5167b320e09p-3L, -0x1.a15a6f64fbbcep-65, 0x1.516daa2c00000p+0},
    {0xa.92bef41fa77771bp-3L, 0x1.9caf040423af7p-66, 0x1.5257de8200000p+0},
    {0xa.9a15ab4ea7c0ef8p-3L, 0x1.507893b0d4c7fp-65, 0x1.5342b56800000p+0},
    {0xa.a1717a7b5693979p-3L, 0x1.368c96afbeeeep-66, 0x1.542e2f4e00000p+0},
    {0xa.a8d2652ec907629p-3L, 0x1.d8c40486994cep-65, 0x1.551a4ca400000p+0},
    {0xa.b0386ef48868de1p-3L, -0x1.b70b4775f7cdep-65, 0x1.56070dde00000p+0},
    {0xa.b7a39b5a93ed337p-3L, 0x1.96008ec9d6780p-65, 0x1.56f4736a00000p+0},
    {0xa.bf13edf162675e9p-3L, -0x1.8c8a57b9c474ep-66, 0x1.57e27dbe00000p+0},
    {0xa.c6896a4be3fe929p-3L, 0x1.7856e68779e5ep-65, 0x1.58d12d4800000p+0},
    {0xa.ce0413ff83e5d04p-3L, -0x1.677233f30762fp-65, 0x1.59c0827e00000p+0},
    {0xa.d583eea42a14ac6p-3L, 0x1.2602a323d668cp-65, 0x1.5ab07dd400000p+0},
    {0xa.dd08fdd43d01491p-3L, 0x1.7acf730799477p-68, 0x1.5ba11fba00000p+0},
    {0xa.e493452ca35b80ep-3L, 0x1.2c6e05a61a881p-66, 0x1.5c9268a400000p+0},
    {0xa.ec22c84cc5c9465p-3L, 0x1.58574ba9bd49bp-66, 0x1.5d84590800000p+0},
    {0xa.f3b78ad690a4375p-3L, -0x1.06cf7f19a2658p-66, 0x1.5e76f15a00000p+0},
    {0xa.fb51906e75b8661p-3L, 0x1.48870c8c1b90ep-65, 0x1.5f6a320c00000p+0},
    {0xb.02f0dcbb6e04584p-3L, -0x1.214dab6f23899p-65, 0x1.605e1b9600000p+0},
    {0xb.0a957366fb7a3c9p-3L, 0x1.9f255c26137a9p-65, 0x1.6152ae6c00000p+0},
    {0xb.123f581d2ac259p-3L, -0x1.e0bf205a4b7a9p-65, 0x1.6247eb0200000p+0},
    {0xb.19ee8e8c94feb09p-3L, -0x1.de828d3635469p-67, 0x1.633dd1d000000p+0},
    {0xb.21a31a66618fe3bp-3L, 0x1.f0e2989db349dp-65, 0x1.6434634c00000p+0},
    {0xb.295cff5e47db4a4p-3L, -0x1.eae4d39f04580p-65, 0x1.652b9fea00000p+0},
    {0xb.311c412a9112489p-3L, 0x1.f678a6e3cc529p-66, 0x1.6623882400000p+0},
    {0xb.38e0e38419fae18p-3L, -0x1.cc961b184ce0ap-65, 0x1.671c1c7000000p+0},
    {0xb.40aaea2654b9841p-3L, -0x1.d46ec23066c7dp-67, 0x1.68155d4400000p+0},
    {0xb.487a58cf4a9c18p-3L, 0x1.2f66bad117270p-65, 0x1.690f4b1800000p+0},
    {0xb.504f333f9de6484p-3L, 0x1.65f626cdd52b0p-65, 0x1.6a09e66600000p+0},
    {0xb.58297d3a8b9f0d2p-3L, -0x1.c2b4d958bc735p-66, 0x1.6b052fa600000p+0},
    {0xb.60093a85ed5f76cp-3L, -0x1.2accffe161980p-65, 0x1.6c01275000000p+0},
    {0xb.67ee6eea3b22b8fp-3L, 0x1.54db78b98479ep-65, 0x1.6cfdcddc00000p+0},
    {0xb.6fd91e328d17791p-3L, 0x1.c597c37755069p-69, 0x1.6dfb23c600000p+0},
    {0xb.77c94c2c9d725e9p-3L, -0x1.749e1ac8b21a9p-66, 0x1.6ef9298400000p+0},
    {0xb.7fbefca8ca41e7cp-3L, 0x1.f86d3cf884f00p-66, 0x1.6ff7df9400000p+0},
    {0xb.87ba337a1743834p-3L, -0x1.4dd95d2acd09ep-65, 0x1.70f7466e00000p+0},
    {0xb.8fbaf4762fb9ee9p-3L, 0x1.b879778566b66p-67, 0x1.71f75e8e00000p+0},
    {0xb.97c143756844dbfp-3L, -0x1.50166b1639189p-65, 0x1.72f8286e00000p+0},
    {0xb.9fcd2452c0b9debp-3L, -0x1.b2d8cbaa773ebp-67, 0x1.73f9a48a00000p+0},
    {0xb.a7de9aebe5fea09p-3L, -0x1.4f3ac8f1c97c0p-73, 0x1.74fbd35c00000p+0},
    {0xb.aff5ab2133e45fbp-3L, 0x1.d3546749164e1p-65, 0x1.75feb56400000p+0},
    {0xb.b81258d5b704b6fp-3L, 0x1.dc5a451fdfe14p-68, 0x1.77024b1a00000p+0},
    {0xb.c034a7ef2e9fb0dp-3L, -0x1.47f5fde9d3513p-66, 0x1.780694fc00000p+0},
    {0xb.c85c9c560e7b269p-3L, 0x1.a862aadd3def5p-66, 0x1.790b938a00000p+0},
    {0xb.d08a39f580c36bfp-3L, -0x1.5dfb81264bc14p-65, 0x1.7a11473e00000p+0},
    {0xb.d8bd84bb67ed483p-3L, -0x1.dac2346e44130p-65, 0x1.7b17b09600000p+0},
    {0xb.e0f6809860993e2p-3L, 0x1.26688b26eac56p-65, 0x1.7c1ed01200000p+0},
    {0xb.e935317fc378238p-3L, -0x1.120246a3a633bp-65, 0x1.7d26a62e00000p+0},
    {0xb.f1799b67a731083p-3L, -0x1.7ea2f54340f48p-67, 0x1.7e2f336c00000p+0},
    {0xb.f9c3c248e2486f8p-3L, 0x1.dc60d9dca48d0p-68, 0x1.7f38784800000p+0},
    {0xc.0213aa1f0d08dbp-3L, 0x1.bccec9346a9d5p-65, 0x1.8042754200000p+0},
    {0xc.0a6956e8836ca8dp-3L, -0x1.e479757159473p-65, 0x1.814d2adc00000p+0},
    {0xc.12c4cca66709456p-3L, 0x1.f115f56694022p-65, 0x1.8258999400000p+0},
    {0xc.1b260f5ca0fbb33p-3L, 0x1.cd18ef95ea9e5p-65, 0x1.8364c1ea00000p+0},
    {0xc.238d2311e3d6673p-3L, -0x1.a128d0737ed59p-65, 0x1.8471a46200000p+0},
    {0xc.2bfa0bcfad907c9p-3L, -0x1.3a47c590b67cbp-65, 0x1.857f417800000p+0},
    {0xc.346ccda24976407p-3L, 0x1.07642b0945c1dp-66, 0x1.868d99b400000p+0},
    {0xc.3ce56c98d21b15dp-3L, 0x1.6be96da3de687p-66, 0x1.879cad9200000p+0},
    {0xc.4563ecc5334cb33p-3L, -0x1.9e8641a562c54p-65, 0x1.88ac7d9800000p+0},
    {0xc.4de8523c2c07baap-3L, 0x1.caa23a9015400p-65, 0x1.89bd0a4600000p+0},
    {0xc.5672a115506daddp-3L, 0x1.f156864b26ed0p-66, 0x1.8ace542200000p+0},
    {0xc.5f02dd6b0bbc3d9p-3L, 0x1.af7e21a2373cap-65, 0x1.8be05bac00000p+0},
    {0xc.67990b5aa245f79p-3L, 0x1.5439a2c38abb1p-65, 0x1.8cf3216a00000p+0},
    {0xc.70352f04336c51ep-3L, -0x1.4a6fc9b2e5b8cp-66, 0x1.8e06a5e000000p+0},
    {0xc.78d74c8abb9b15dp-3L, -0x1.f62e8e3449fecp-66, 0x1.8f1ae99000000p+0},
    {0xc.817f681416452b2p-3L, 0x1.6542ff1fe9335p-65, 0x1.902fed0200000p+0},
    {0xc.8a2d85c8ffe2c45p-3L, 0x1.86d1a7dadc380p-66, 0x1.9145b0b800000p+0},
    {0xc.92e1a9d517f0eccp-3L, -0x1.57e98e76dfda0p-65, 0x1.925c353a00000p+0},
    {0xc.9b9bd866e2f27a3p-3L, -0x1.fc781b57ebba6p-65, 0x1.93737b0c00000p+0},
    {0xc.a45c15afcc72624p-3L, -0x1.eb3cbe96cca95p-66, 0x1.948b82b400000p+0},
    {0xc.ad2265e4290774ep-3L, -0x1.6f92d4be07210p-65, 0x1.95a44cbc00000p+0},
    {0xc.b5eecd3b38597c9p-3L, -0x1.2cb3f8ce44ac7p-65, 0x1.96bdd9a600000p+0},
    {0xc.bec14fef2727c5dp-3L, -0x1.6df06e1742812p-68, 0x1.97d829fc00000p+0},
    {0xc.c799f23d11510e5p-3L, 0x1.7b54498f1d907p-65, 0x1.98f33e4600000p+0},
    {0xc.d078b86503dcdd2p-3L, -0x1.dec8e77319083p-65, 0x1.9a0f170c00000p+0},
    {0xc.d95da6a9ff06445p-3L, -0x1.3937db545f826p-68, 0x1.9b2bb4d400000p+0},
    {0xc.e248c151f8480e4p-3L, -0x1.dca7c706a0d39p-67, 0x1.9c49182a00000p+0},
    {0xc.eb3a0ca5dc6a55dp-3L, 0x1.415c227dcceaep-66, 0x1.9d67419400000p+0},
    {0xc.f4318cf191918c1p-3L, 0x1.329e39931b804p-66, 0x1.9e86319e00000p+0},
    {0xc.fd2f4683f94eeb5p-3L, 0x1.8c5543814c94fp-65, 0x1.9fa5e8d000000p+0},
    {0xd.06333daef2b2595p-3L, -0x1.495d1cd532d95p-66, 0x1.a0c667b400000p+0},
    {0xd.0f3d76c75c5db8dp-3L, -0x1.e7117418f1920p-66, 0x1.a1e7aed800000p+0},
    {0xd.184df6251699ac6p-3L, 0x1.71f770daad548p-68, 0x1.a309bec400000p+0},
    {0xd.2164c023056bcabp-3L, 0x1.fe9d813b7e291p-68, 0x1.a42c980400000p+0},
    {0xd.2a81d91f12ae45ap-3L, 0x1.2248e57c3de40p-67, 0x1.a5503b2200000p+0},
    {0xd.33a5457a3029054p-3L, 0x1.eac60ce06cc6ep-66, 0x1.a674a8ae00000p+0},
    {0xd.3ccf099859ac379p-3L, 0x1.bf6562b1e3531p-65, 0x1.a799e13200000p+0},
    {0xd.45ff29e0972c561p-3L, -0x1.9ecae856a2fe1p-68, 0x1.a8bfe53c00000p+0},
    {0xd.4f35aabcfedfa1fp-3L, 0x1.64877bfe9898bp-65, 0x1.a9e6b55600000p+0},
    {0xd.5872909ab75d18ap-3L, -0x1.e7128b5d5d9afp-66, 0x1.ab0e521200000p+0},
    {0xd.61b5dfe9f9bce07p-3L, -0x1.1a6573b6680e3p-66, 0x1.ac36bbfc00000p+0},
    {0xd.6aff9d1e13ba2fep-3L, -0x1.88929c8e3698dp-67, 0x1.ad5ff3a200000p+0},
    {0xd.744fccad69d6af4p-3L, 0x1.cd345dcc816a0p-66, 0x1.ae89f99400000p+0},
    {0xd.7da67311797f56ap-3L, -0x1.7e0798af665b6p-65, 0x1.afb4ce6200000p+0},
    {0xd.870394c6db32c84p-3L, 0x1.0ab37f1bdb284p-66, 0x1.b0e0729800000p+0},
    {0xd.9067364d44a929cp-3L, -0x1.7edafc549a310p-65, 0x1.b20ce6c800000p+0},
    {0xd.99d15c278afd7b6p-3L, -0x1.78c2135c1ed45p-71, 0x1.b33a2b8400000p+0},
    {0xd.a3420adba4d8704p-3L, 0x1.3842c4106dfb0p-65, 0x1.b468415a00000p+0},
    {0xd.acb946f2ac9cc72p-3L, -0x1.dfbbba6de30e4p-66, 0x1.b59728de00000p+0},
    {0xd.b63714f8e295255p-3L, 0x1.e6a5107edc5e8p-67, 0x1.b6c6e29e00000p+0},
    {0xd.bfbb797daf23755p-3L, 0x1.ec206ad4f14d5p-66, 0x1.b7f76f2e00000p+0},
    {0xd.c9467913a4f1c92p-3L, -0x1.0b2a65b2e2eafp-65, 0x1.b928cf2200000p+0},
    {0xd.d2d818508324c2p-3L, 0x1.9678d5eb68fe5p-65, 0x1.ba5b030a00000p+0},
    {0xd.dc705bcd378f7fp-3L, 0x1.5a5c6d2d3bf5cp-65, 0x1.bb8e0b7800000p+0},
    {0xd.e60f4825e0e9124p-3L, -0x1.17c2e930bdcccp-66, 0x1.bcc1e90400000p+0},
    {0xd.efb4e1f9d1037f2p-3L, -0x1.311b0752da936p-67, 0x1.bdf69c3e00000p+0},
    {0xd.f9612deb8f0442p-3L, 0x1.1ae04a31c6894p-65, 0x1.bf2c25bc00000p+0},
    {0xe.031430a0d99e627p-3L, 0x1.6957810d72f48p-65, 0x1.c062861400000p+0},
    {0xe.0ccdeec2a94e111p-3L, 0x1.9625412374ccfp-69, 0x1.c199bdd800000p+0},
    {0xe.168e6cfd3295d23p-3L, 0x1.74f41bad14753p-65, 0x1.c2d1cd9e00000p+0},
    {0xe.2055afffe83d369p-3L, -0x1.640fbe1cfaeb6p-65, 0x1.c40ab5fe00000p+0},
    {0xe.2a23bc7d7d91226p-3L, -0x1.f1b6d894a1a27p-67, 0x1.c544778e00000p+0},
    {0xe.33f8972be8a5a51p-3L, 0x1.37fd20f2b301ep-68, 0x1.c67f12e400000p+0},
    {0xe.3dd444c46499619p-3L, -0x1.aeef895556492p-65, 0x1.c7ba889800000p+0},
    {0xe.47b6ca0373da88dp-3L, 0x1.9789100b8885cp-65, 0x1.c8f6d94000000p+0},
    {0xe.51a02ba8e26d681p-3L, -0x1.5f6886847a7ecp-66, 0x1.ca34057400000p+0},
    {0xe.5b906e77c8348a8p-3L, 0x1.e5e8f4a4edbb1p-67, 0x1.cb720dce00000p+0},
    {0xe.658797368b3a717p-3L, -0x1.07c300484943fp-67, 0x1.ccb0f2e600000p+0},
    {0xe.6f85aaaee1fce22p-3L, 0x1.f12b1f58a37cap-65, 0x1.cdf0b55400000p+0},
    {0xe.798aadadd5b9cbfp-3L, -0x1.d370dbfeae2e8p-67, 0x1.cf3155b400000p+0},
    {0xe.8396a503c4bdc68p-3L, 0x1.e45e4342b1c32p-65, 0x1.d072d4a000000p+0},
    {0xe.8da9958464b42abp-3L, -0x1.c9de65c91265bp-66, 0x1.d1b532b000000p+0},
    {0xe.97c38406c4f8c57p-3L, -0x1.edc67615dfda5p-68, 0x1.d2f8708000000p+0},
    {0xe.a1e4756550eb27bp-3L, 0x1.a9dfad0b0a284p-65, 0x1.d43c8eac00000p+0},
    {0xe.ac0c6e7dd24392fp-3L, -0x1.7e9452647c8d6p-66, 0x1.d5818dce00000p+0},
    {0xe.b63b7431736984p-3L, -0x1.785b57e9a5fe5p-66, 0x1.d6c76e8600000p+0},
    {0xe.c0718b64c1cbddcp-3L, 0x1.3e74122017e13p-66, 0x1.d80e316c00000p+0},
    {0xe.caaeb8ffb03ab41p-3L, -0x1.69223284a0d9ep-65, 0x1.d955d71e00000p+0},
    {0xe.d4f301ed9942b84p-3L, 0x1.8034b6da992ffp-65, 0x1.da9e603c00000p+0},
    {0xe.df3e6b1d418a491p-3L, 0x1.0e6d94741bbdfp-66, 0x1.dbe7cd6200000p+0},
    {0xe.e990f980da3025bp-3L, 0x1.2bbc780c61472p-65, 0x1.dd321f3000000p+0},
    {0xe.f3eab20e032bc6bp-3L, 0x1.56b8c322b8950p-65, 0x1.de7d564000000p+0},
    {0xe.fe4b99bdcdaf5cbp-3L, 0x1.195873da5236ep-65, 0x1.dfc9733600000p+0},
    {0xf.08b3b58cbe8b76ap-3L, 0x1.5ac854701789cp-65, 0x1.e11676b000000p+0},
    {0xf.13230a7ad094509p-3L, 0x1.d87e85eb6991ap-66, 0x1.e264614e00000p+0},
    {0xf.1d999d8b7708cc1p-3L, 0x1.ade7011cbab17p-65, 0x1.e3b333b000000p+0},
    {0xf.281773c59ffb13ap-3L, -0x1.767f563370b86p-67, 0x1.e502ee7800000p+0},
    {0xf.329c9233b6bae9cp-3L, 0x1.e2b75232c8df0p-73, 0x1.e653924600000p+0},
    {0xf.3d28fde3a641a5bp-3L, -0x1.6e9af9b90f315p-65, 0x1.e7a51fbc00000p+0},
    {0xf.47bcbbe6db9fddfp-3L, -0x1.290160a961b3ep-67, 0x1.e8f7977c00000p+0},
    {0xf.5257d152486cc2cp-3L, 0x1.ee7431ebb6604p-65, 0x1.ea4afa2a00000p+0},
    {0xf.5cfa433e653729p-3L, 0x1.979149f278cdep-65, 0x1.eb9f486600000p+0},
    {0xf.67a416c733f846ep-3L, -0x1.f9da08d6c6217p-65, 0x1.ecf482d800000p+0},
    {0xf.7255510c4288239p-3L, -0x1.725b78a972ecep-66, 0x1.ee4aaa2000000p+0},
    {0xf.7d0df730ad13bb9p-3L, -0x1.6f2b6929f0491p-71, 0x1.efa1bee600000p+0},
    {0xf.87ce0e5b2094d9cp-3L, -0x1.00328c0ea2a7fp-65, 0x1.f0f9c1ca00000p+0},
    {0xf.92959bb5dd4ba74p-3L, 0x1.a5bf0d8e43532p-66, 0x1.f252b37600000p+0},
    {0xf.9d64a46eb939f35p-3L, 0x1.697049f208850p-66, 0x1.f3ac948c00000p+0},
    {0xf.a83b2db722a033ap-3L, 0x1.f096ec50c5760p-65, 0x1.f50765b600000p+0},
    {0xf.b3193cc4227c3f4p-3L, 0x1.bd9a9c9a1f172p-65, 0x1.f663279800000p+0},
    {0xf.bdfed6ce5f09c49p-3L, -0x1.8968031a84d47p-65, 0x1.f7bfdad800000p+0},
    {0xf.c8ec01121e447bbp-3L, 0x1.157588609769ep-65, 0x1.f91d802200000p+0},
    {0xf.d3e0c0cf486c175p-3L, -0x1.eb03169b387c4p-65, 0x1.fa7c181800000p+0},
    {0xf.dedd1b496a89f35p-3L, -0x1.dcc54263ad64fp-66, 0x1.fbdba36800000p+0},
    {0xf.e9e115c7b8f884cp-3L, -0x1.48b699a8618b4p-65, 0x1.fd3c22b800000p+0},
    {0xf.f4ecb59511ec8a5p-3L, 0x1.80dd10bf78c6fp-66, 0x1.fe9d96b200000p+0},
};

inline constexpr double k256OverLn2 = 0x1.71547652b82fep+8;
inline constexpr double kLn2Over256Head = 0x1.62e42fefa398p-9;  // 46 bits
inline constexpr Extended kLn2Over256Tail = 0xd.e6af278ece600fdp-58L;

// k = a·256/ln 2 rounded to an integer, also as an extended value.
struct ReductionIndex {
    std::int64_t k;
    Extended kf;
};

inline ReductionIndex ReduceIndex(double a) {
    // fistp rounds to nearest, the x87's rounding everywhere in a run; it cannot
    // overflow here (|k| <= 2^18) and so raises no fault flag.
    std::int64_t k;
    asm("fistpll %0" : "=m"(k) : "t"(a * static_cast<Extended>(k256OverLn2)) : "st");
    return {k, static_cast<Extended>(k)};
}

// 2^(k div 256), built from its bits: the exponent stays far inside the range.
inline Extended PowerOfTwo(std::int64_t k) {
    struct Bits {
        std::uint64_t significand;
        std::uint16_t exponent;
        std::uint16_t padding[3];
    };
    static_assert(sizeof(Bits) == sizeof(Extended));
    return std::bit_cast<Extended>(
        Bits{0x8000000000000000u, static_cast<std::uint16_t>(16383 + (k >> 8)), {}});
}

// The quick stage: true, with e^a rounded in `result`, when it decides.
inline bool QuickRoundedExp(double a, Extended& result) {
    constexpr double kBound = 0x1.8p-71;  // 2^-70.4
    constexpr double kTestBound = kBound + 0x1p-73;
    constexpr double kC3 = 1.0 / 6, kC4 = 1.0 / 24, kC5 = 1.0 / 120, kC6 = 1.0 / 720;
    constexpr double kTail = static_cast<double>(kLn2Over256Tail);

    const ReductionIndex index = ReduceIndex(a);
    const Extended r = (a - index.kf * kLn2Over256Head) - index.kf * kTail;
    const Extended p = r + r * r * (0.5 + r * (kC3 + r * (kC4 + r * (kC5 + r * kC6))));
    const Exp2Entry& t = kExp2Table[index.k & 255];
    const Extended lo = t.th * p + t.tl;
    const Extended above = t.th + (lo + kTestBound);
    const Extended below = t.th + (lo - kTestBound);
    result = above * PowerOfTwo(index.k);
    return above == below;
}

// The accurate stage (RoundedExp.cpp), the same way.
bool AccurateRoundedExp(double a, Extended& result);

// The accurate stage, then MPFR.
[[gnu::cold]] Extended RoundedExpUndecided(double a);

}  // namespace detail

inline Extended RoundedExp(double a) {
    Extended result;
    if (!detail::QuickRoundedExp(a, result)) [[unlikely]]
        return detail::RoundedExpUndecided(a);
    return result;
}

}  // namespace tsc
