#pragma once

// The node-sum kernel, written once for any lane count. Included only by
// SimdNodeKernelAvx512.cpp and SimdNodeKernelAvx2.cpp, each compiled for its own
// instruction set. Everything here has internal linkage: an inline function
// shared between the two translation units could otherwise be emitted with
// AVX-512 instructions and picked by the linker for a machine without them. For
// the same reason nothing here instantiates a standard library template.
//
// Notation: RN64 / RN53 round to extended / double precision; for a double a,
// G(a) = 2^(exponent(a) − 63) is the spacing of extended values in a's binade.
// When V = a + b exactly, a the double nearest to V and not a power of two,
// RN64(V) = a + RN_G(b) with RN_G rounding to a multiple of G(a) (ties to even:
// a is a multiple of 2^11·G(a), so the parity of the sum is that of RN_G(b)),
// and RN53(RN64(V)) is the double addition a + RN_G(b). RN_G is one addition
// and one subtraction of the shifter 1.5·2^52·G(a). A power of two a with V
// below it lies in the binade below, where the spacing halves: for an exact V
// (x, k·x) the kernel uses that spacing; for an approximated one (the quotient,
// the exponential), which may lie on either side, the node goes to the scalar
// path.

#include <immintrin.h>

#include <cstdint>

#include "Exponential.h"
#include "SimdNodeSum.h"

namespace tsc {
namespace {

typedef double Double8 __attribute__((vector_size(64)));
typedef long Int8 __attribute__((vector_size(64)));  // what comparisons give
typedef double Double4 __attribute__((vector_size(32)));
typedef long Int4 __attribute__((vector_size(32)));

// 2^(j/256) = kExp2Hi[j] + kExp2Lo[j] to about 2^-106 relative.
alignas(64) constexpr double kExp2Hi[256] = {
    0x1.0000000000000p+0, 0x1.00b1afa5abcbfp+0, 0x1.0163da9fb3335p+0, 0x1.02168143b0281p+0,
    0x1.02c9a3e778061p+0, 0x1.037d42e11bbccp+0, 0x1.04315e86e7f85p+0, 0x1.04e5f72f654b1p+0,
    0x1.059b0d3158574p+0, 0x1.0650a0e3c1f89p+0, 0x1.0706b29ddf6dep+0, 0x1.07bd42b72a836p+0,
    0x1.0874518759bc8p+0, 0x1.092bdf66607e0p+0, 0x1.09e3ecac6f383p+0, 0x1.0a9c79b1f3919p+0,
    0x1.0b5586cf9890fp+0, 0x1.0c0f145e46c85p+0, 0x1.0cc922b7247f7p+0, 0x1.0d83b23395decp+0,
    0x1.0e3ec32d3d1a2p+0, 0x1.0efa55fdfa9c5p+0, 0x1.0fb66affed31bp+0, 0x1.1073028d7233ep+0,
    0x1.11301d0125b51p+0, 0x1.11edbab5e2ab6p+0, 0x1.12abdc06c31ccp+0, 0x1.136a814f204abp+0,
    0x1.1429aaea92de0p+0, 0x1.14e95934f312ep+0, 0x1.15a98c8a58e51p+0, 0x1.166a45471c3c2p+0,
    0x1.172b83c7d517bp+0, 0x1.17ed48695bbc0p+0, 0x1.18af9388c8deap+0, 0x1.1972658375d2fp+0,
    0x1.1a35beb6fcb75p+0, 0x1.1af99f8138a1cp+0, 0x1.1bbe084045cd4p+0, 0x1.1c82f95281c6bp+0,
    0x1.1d4873168b9aap+0, 0x1.1e0e75eb44027p+0, 0x1.1ed5022fcd91dp+0, 0x1.1f9c18438ce4dp+0,
    0x1.2063b88628cd6p+0, 0x1.212be3578a819p+0, 0x1.21f49917ddc96p+0, 0x1.22bdda27912d1p+0,
    0x1.2387a6e756238p+0, 0x1.2451ffb82140ap+0, 0x1.251ce4fb2a63fp+0, 0x1.25e85711ece75p+0,
    0x1.26b4565e27cddp+0, 0x1.2780e341ddf29p+0, 0x1.284dfe1f56381p+0, 0x1.291ba7591bb70p+0,
    0x1.29e9df51fdee1p+0, 0x1.2ab8a66d10f13p+0, 0x1.2b87fd0dad990p+0, 0x1.2c57e39771b2fp+0,
    0x1.2d285a6e4030bp+0, 0x1.2df961f641589p+0, 0x1.2ecafa93e2f56p+0, 0x1.2f9d24abd886bp+0,
    0x1.306fe0a31b715p+0, 0x1.31432edeeb2fdp+0, 0x1.32170fc4cd831p+0, 0x1.32eb83ba8ea32p+0,
    0x1.33c08b26416ffp+0, 0x1.3496266e3fa2dp+0, 0x1.356c55f929ff1p+0, 0x1.36431a2de883bp+0,
    0x1.371a7373aa9cbp+0, 0x1.37f26231e754ap+0, 0x1.38cae6d05d866p+0, 0x1.39a401b7140efp+0,
    0x1.3a7db34e59ff7p+0, 0x1.3b57fbfec6cf4p+0, 0x1.3c32dc313a8e5p+0, 0x1.3d0e544ede173p+0,
    0x1.3dea64c123422p+0, 0x1.3ec70df1c5175p+0, 0x1.3fa4504ac801cp+0, 0x1.40822c367a024p+0,
    0x1.4160a21f72e2ap+0, 0x1.423fb2709468ap+0, 0x1.431f5d950a897p+0, 0x1.43ffa3f84b9d4p+0,
    0x1.44e086061892dp+0, 0x1.45c2042a7d232p+0, 0x1.46a41ed1d0057p+0, 0x1.4786d668b3237p+0,
    0x1.486a2b5c13cd0p+0, 0x1.494e1e192aed2p+0, 0x1.4a32af0d7d3dep+0, 0x1.4b17dea6db7d7p+0,
    0x1.4bfdad5362a27p+0, 0x1.4ce41b817c114p+0, 0x1.4dcb299fddd0dp+0, 0x1.4eb2d81d8abffp+0,
    0x1.4f9b2769d2ca7p+0, 0x1.508417f4531eep+0, 0x1.516daa2cf6642p+0, 0x1.5257de83f4eefp+0,
    0x1.5342b569d4f82p+0, 0x1.542e2f4f6ad27p+0, 0x1.551a4ca5d920fp+0, 0x1.56070dde910d2p+0,
    0x1.56f4736b527dap+0, 0x1.57e27dbe2c4cfp+0, 0x1.58d12d497c7fdp+0, 0x1.59c0827ff07ccp+0,
    0x1.5ab07dd485429p+0, 0x1.5ba11fba87a03p+0, 0x1.5c9268a5946b7p+0, 0x1.5d84590998b93p+0,
    0x1.5e76f15ad2148p+0, 0x1.5f6a320dceb71p+0, 0x1.605e1b976dc09p+0, 0x1.6152ae6cdf6f4p+0,
    0x1.6247eb03a5585p+0, 0x1.633dd1d1929fdp+0, 0x1.6434634ccc320p+0, 0x1.652b9febc8fb7p+0,
    0x1.6623882552225p+0, 0x1.671c1c70833f6p+0, 0x1.68155d44ca973p+0, 0x1.690f4b19e9538p+0,
    0x1.6a09e667f3bcdp+0, 0x1.6b052fa75173ep+0, 0x1.6c012750bdabfp+0, 0x1.6cfdcddd47645p+0,
    0x1.6dfb23c651a2fp+0, 0x1.6ef9298593ae5p+0, 0x1.6ff7df9519484p+0, 0x1.70f7466f42e87p+0,
    0x1.71f75e8ec5f74p+0, 0x1.72f8286ead08ap+0, 0x1.73f9a48a58174p+0, 0x1.74fbd35d7cbfdp+0,
    0x1.75feb564267c9p+0, 0x1.77024b1ab6e09p+0, 0x1.780694fde5d3fp+0, 0x1.790b938ac1cf6p+0,
    0x1.7a11473eb0187p+0, 0x1.7b17b0976cfdbp+0, 0x1.7c1ed0130c132p+0, 0x1.7d26a62ff86f0p+0,
    0x1.7e2f336cf4e62p+0, 0x1.7f3878491c491p+0, 0x1.80427543e1a12p+0, 0x1.814d2add106d9p+0,
    0x1.82589994cce13p+0, 0x1.8364c1eb941f7p+0, 0x1.8471a4623c7adp+0, 0x1.857f4179f5b21p+0,
    0x1.868d99b4492edp+0, 0x1.879cad931a436p+0, 0x1.88ac7d98a6699p+0, 0x1.89bd0a478580fp+0,
    0x1.8ace5422aa0dbp+0, 0x1.8be05bad61778p+0, 0x1.8cf3216b5448cp+0, 0x1.8e06a5e0866d9p+0,
    0x1.8f1ae99157736p+0, 0x1.902fed0282c8ap+0, 0x1.9145b0b91ffc6p+0, 0x1.925c353aa2fe2p+0,
    0x1.93737b0cdc5e5p+0, 0x1.948b82b5f98e5p+0, 0x1.95a44cbc8520fp+0, 0x1.96bdd9a7670b3p+0,
    0x1.97d829fde4e50p+0, 0x1.98f33e47a22a2p+0, 0x1.9a0f170ca07bap+0, 0x1.9b2bb4d53fe0dp+0,
    0x1.9c49182a3f090p+0, 0x1.9d674194bb8d5p+0, 0x1.9e86319e32323p+0, 0x1.9fa5e8d07f29ep+0,
    0x1.a0c667b5de565p+0, 0x1.a1e7aed8eb8bbp+0, 0x1.a309bec4a2d33p+0, 0x1.a42c980460ad8p+0,
    0x1.a5503b23e255dp+0, 0x1.a674a8af46052p+0, 0x1.a799e1330b358p+0, 0x1.a8bfe53c12e59p+0,
    0x1.a9e6b5579fdbfp+0, 0x1.ab0e521356ebap+0, 0x1.ac36bbfd3f37ap+0, 0x1.ad5ff3a3c2774p+0,
    0x1.ae89f995ad3adp+0, 0x1.afb4ce622f2ffp+0, 0x1.b0e07298db666p+0, 0x1.b20ce6c9a8952p+0,
    0x1.b33a2b84f15fbp+0, 0x1.b468415b749b1p+0, 0x1.b59728de5593ap+0, 0x1.b6c6e29f1c52ap+0,
    0x1.b7f76f2fb5e47p+0, 0x1.b928cf22749e4p+0, 0x1.ba5b030a1064ap+0, 0x1.bb8e0b79a6f1fp+0,
    0x1.bcc1e904bc1d2p+0, 0x1.bdf69c3f3a207p+0, 0x1.bf2c25bd71e09p+0, 0x1.c06286141b33dp+0,
    0x1.c199bdd85529cp+0, 0x1.c2d1cd9fa652cp+0, 0x1.c40ab5fffd07ap+0, 0x1.c544778fafb22p+0,
    0x1.c67f12e57d14bp+0, 0x1.c7ba88988c933p+0, 0x1.c8f6d9406e7b5p+0, 0x1.ca3405751c4dbp+0,
    0x1.cb720dcef9069p+0, 0x1.ccb0f2e6d1675p+0, 0x1.cdf0b555dc3fap+0, 0x1.cf3155b5bab74p+0,
    0x1.d072d4a07897cp+0, 0x1.d1b532b08c968p+0, 0x1.d2f87080d89f2p+0, 0x1.d43c8eacaa1d6p+0,
    0x1.d5818dcfba487p+0, 0x1.d6c76e862e6d3p+0, 0x1.d80e316c98398p+0, 0x1.d955d71ff6075p+0,
    0x1.da9e603db3285p+0, 0x1.dbe7cd63a8315p+0, 0x1.dd321f301b460p+0, 0x1.de7d5641c0658p+0,
    0x1.dfc97337b9b5fp+0, 0x1.e11676b197d17p+0, 0x1.e264614f5a129p+0, 0x1.e3b333b16ee12p+0,
    0x1.e502ee78b3ff6p+0, 0x1.e653924676d76p+0, 0x1.e7a51fbc74c83p+0, 0x1.e8f7977cdb740p+0,
    0x1.ea4afa2a490dap+0, 0x1.eb9f4867cca6ep+0, 0x1.ecf482d8e67f1p+0, 0x1.ee4aaa2188510p+0,
    0x1.efa1bee615a27p+0, 0x1.f0f9c1cb6412ap+0, 0x1.f252b376bba97p+0, 0x1.f3ac948dd7274p+0,
    0x1.f50765b6e4540p+0, 0x1.f6632798844f8p+0, 0x1.f7bfdad9cbe14p+0, 0x1.f91d802243c89p+0,
    0x1.fa7c1819e90d8p+0, 0x1.fbdba3692d514p+0, 0x1.fd3c22b8f71f1p+0, 0x1.fe9d96b2a23d9p+0,
};
// The low parts, each below half an ulp of its high part.
alignas(64) constexpr double kExp2Lo[256] = {
    0x0.0p+0,
    -0x1.4f6b2a7609f71p-55,
    0x1.b61299ab8cdb7p-54,
    -0x1.2bf310fc54eb6p-55,
    -0x1.19083535b085dp-56,
    0x1.56811eeade11ap-57,
    -0x1.0a31c1977c96ep-54,
    0x1.4c3793aa0d08dp-55,
    0x1.d73e2a475b465p-55,
    -0x1.5cb7b5799c397p-54,
    -0x1.c91dfe2b13c27p-55,
    0x1.3233454458700p-55,
    0x1.186be4bb284ffp-57,
    -0x1.68063800a3fd1p-54,
    0x1.1487818316136p-54,
    0x1.5d16c873d1d38p-55,
    0x1.8a62e4adc610bp-54,
    0x1.4f98906d21cefp-54,
    0x1.01edc16e24f71p-54,
    -0x1.bc14de43f316ap-54,
    0x1.03a1727c57b53p-59,
    -0x1.49db9bc54021bp-54,
    -0x1.b9bedc44ebd7bp-57,
    0x1.d46eb1692fdd5p-55,
    -0x1.6c51039449b3ap-54,
    -0x1.ca454f703fb72p-54,
    -0x1.1b514b36ca5c7p-58,
    -0x1.7108fba48dcf0p-57,
    -0x1.32fbf9af1369ep-54,
    -0x1.b91e839bf44abp-55,
    0x1.2406ab9eeab0ap-55,
    0x1.8f23b82ea1a32p-58,
    -0x1.19041b9d78a76p-55,
    0x1.09e3fe2ac5a64p-56,
    -0x1.11023d1970f6cp-54,
    0x1.4aadd85f17e08p-54,
    0x1.e5b4c7b4968e4p-55,
    0x1.7bf85a4b69280p-54,
    -0x1.95386352ef607p-54,
    0x1.009778010f8c9p-54,
    0x1.e016e00a2643cp-54,
    -0x1.6fdd8088cb6dep-54,
    -0x1.1df98027bb78cp-54,
    -0x1.bf524a097af5cp-54,
    0x1.dc775814a8495p-55,
    0x1.3592d2cfcaac9p-54,
    0x1.2a97e9494a5eep-55,
    0x1.d34fb5577d69fp-55,
    0x1.9b07eb6c70573p-54,
    0x1.acfcc911ca996p-55,
    0x1.ac155bef4f4a4p-55,
    0x1.3e1a24ac31b2cp-54,
    0x1.2bd339940e9d9p-55,
    0x1.e067c05f9e76cp-54,
    -0x1.a4c3a8c3f0d7ep-54,
    -0x1.2cc7228401cbdp-55,
    0x1.612e8afad1255p-55,
    -0x1.95743191690a7p-54,
    -0x1.10adcd6381aa4p-59,
    -0x1.50145a6eb5124p-54,
    0x1.0024754db41d5p-54,
    0x1.d16cffbbce198p-54,
    0x1.1ca0f45d52383p-56,
    -0x1.53c55532bda93p-57,
    0x1.6f46ad23182e4p-55,
    0x1.959a3f3f3fcd1p-55,
    0x1.a9ce78e18047cp-55,
    -0x1.c45e83cb4f318p-54,
    0x1.32721843659a6p-54,
    -0x1.35a75930881a4p-55,
    -0x1.b5cee5c4e4628p-55,
    -0x1.c3144a06cb85ep-55,
    -0x1.63aeabf42eae2p-54,
    -0x1.9f5ca9eceb23cp-54,
    -0x1.e958d3c9904bdp-54,
    -0x1.9a9a5fc8e2934p-54,
    -0x1.5e436d661f5e3p-56,
    0x1.54c66e26fff18p-54,
    -0x1.efff8375d29c3p-54,
    0x1.fe8d08c284c71p-56,
    0x1.ada0911f09ebcp-55,
    -0x1.af6637b8c9bcap-55,
    -0x1.7d023f956f9f3p-54,
    0x1.bddf8b6f4d048p-55,
    -0x1.ef3691c309278p-58,
    -0x1.8462dc0b314ddp-54,
    -0x1.1c7dde35f7999p-55,
    0x1.880be9704c003p-55,
    0x1.89b7a04ef80d0p-59,
    -0x1.8641982fb1f8ep-57,
    0x1.c944bd1648a76p-54,
    -0x1.c20f0ed445733p-54,
    0x1.3c1a3b69062f0p-56,
    -0x1.3b2895e499ea0p-55,
    0x1.9cb62f3d1be56p-54,
    -0x1.125b87f2897f0p-55,
    0x1.d4397afec42e2p-56,
    0x1.05e29690abd5dp-54,
    0x1.8ecdbbc6a7833p-54,
    -0x1.5257d2e5d7a52p-54,
    -0x1.4b309d25957e3p-54,
    0x1.a249b49b7465fp-56,
    -0x1.f768569bd93efp-55,
    -0x1.c998d43efef71p-56,
    -0x1.07abe1db13cadp-55,
    0x1.7926d192d5f7ep-55,
    -0x1.d689cefede59bp-55,
    -0x1.0fb6e168eebf0p-54,
    0x1.9bb2c011d93adp-54,
    -0x1.0b98c8a57b9c4p-54,
    0x1.295e15b9a1de8p-55,
    -0x1.7e2cee467e60fp-54,
    0x1.6324c054647adp-54,
    -0x1.b77a14c233e1ap-54,
    0x1.c4b1b816986a2p-60,
    -0x1.cd6a7a8b45643p-54,
    0x1.ba6f93080e65ep-54,
    -0x1.9eadde3cdcf92p-55,
    -0x1.3e2429b56de47p-54,
    0x1.e4b3e4ab84c27p-54,
    -0x1.383c17e40b497p-54,
    0x1.84710beb964e5p-54,
    -0x1.c483c759d8933p-55,
    -0x1.ae3d5c9a73e09p-54,
    -0x1.bb60987591c34p-54,
    -0x1.e8732586c6134p-55,
    0x1.038ae44f73e65p-57,
    0x1.804bd9aeb445dp-55,
    -0x1.bdd3413b26456p-54,
    0x1.a38f52c9a9d0ep-56,
    -0x1.2895667ff0b0dp-56,
    0x1.c7aa9b6f17309p-54,
    -0x1.bbe3a683c88abp-57,
    -0x1.0b9749e1ac8b2p-54,
    -0x1.83c0f25860ef6p-55,
    0x1.9d644d45aa65fp-58,
    -0x1.16e4786887a99p-55,
    -0x1.20aa02cd62c72p-54,
    -0x1.0a8d96c65d53cp-54,
    0x1.047fd618a6e1cp-54,
    -0x1.0245957316dd3p-54,
    0x1.b7877169147f8p-54,
    0x1.866b80a02162dp-54,
    0x1.349a862aadd3ep-54,
    -0x1.41577ee04992fp-55,
    -0x1.bebb58468dc88p-54,
    0x1.f124cd1164dd6p-54,
    0x1.1bddbfb72b8b4p-54,
    0x1.05d02ba15797ep-56,
    -0x1.07f11cf9311aep-55,
    -0x1.27c86626d972bp-54,
    0x1.464370d151d4dp-54,
    -0x1.d4c1dd41532d8p-54,
    0x1.99b9a31df2bd5p-54,
    -0x1.8d684a341cdfbp-55,
    -0x1.ba748f8b216d0p-58,
    -0x1.fc6f89bd4f6bap-54,
    0x1.5d2d7d2db47bdp-55,
    0x1.994c2f37cb53ap-54,
    0x1.d53954475202bp-54,
    0x1.6e9f156864b27p-54,
    0x1.ecb5efc43446ep-54,
    -0x1.0d55e32e9e3aap-56,
    -0x1.7114a6fc9b2e6p-54,
    0x1.5cc13a2e3976cp-55,
    0x1.592ca85fe3fd2p-54,
    -0x1.dd6792e582524p-54,
    -0x1.3455fa639db7fp-55,
    -0x1.75fc781b57ebcp-57,
    -0x1.dc3d6797d2d99p-55,
    -0x1.64b7c96a5f039p-56,
    -0x1.ba5967f19c896p-58,
    -0x1.d185b7c1b85d1p-54,
    0x1.cabdaa24c78edp-56,
    -0x1.173bd91cee632p-54,
    -0x1.dd84e4df6d518p-54,
    0x1.c7c46b071f2bep-56,
    -0x1.516bea3dd8233p-54,
    0x1.824ca78e64c6ep-56,
    -0x1.4a9ceaaf1facep-55,
    -0x1.359495d1cd533p-54,
    0x1.c6618ee8be70ep-54,
    0x1.6305c7ddc36abp-54,
    -0x1.aa780589fb120p-54,
    -0x1.d2f6edb8d41e1p-54,
    0x1.50f5630670366p-57,
    0x1.bcb7ecac563c7p-54,
    -0x1.4f867b2ba15a9p-54,
    0x1.0fac90ef7fd31p-54,
    0x1.89c31dae94545p-55,
    -0x1.f9234cae76cd0p-55,
    0x1.7ef3bb6b1b8e5p-54,
    0x1.7a1cd345dcc81p-54,
    -0x1.4b2fc0f315ecdp-54,
    -0x1.bdef54c80e425p-54,
    0x1.4dd024a0756ccp-54,
    -0x1.2805e3084d708p-57,
    -0x1.f763de9df7c90p-56,
    -0x1.c71dfbbba6de3p-54,
    0x1.2a8f352883f6ep-54,
    -0x1.5584f7e54ac3bp-56,
    -0x1.b721654cb65c6p-54,
    -0x1.efcd30e54292ep-54,
    -0x1.f52d1c9696205p-60,
    0x1.23dd07a2d9e84p-55,
    -0x1.c262360ea5b52p-60,
    -0x1.efdca3f6b9c73p-54,
    -0x1.d8a5aa1fbca34p-55,
    0x1.11065895048ddp-55,
    -0x1.6e51617c8a5d7p-54,
    0x1.b4537e083c60ap-54,
    0x1.12f072493b5afp-54,
    0x1.2884dff483cadp-54,
    -0x1.e76bbbe255559p-55,
    0x1.1acbc48805c44p-56,
    -0x1.7f2bed10d08f5p-55,
    0x1.503cbd1e949dbp-56,
    -0x1.d220f86009093p-56,
    -0x1.dd83b53829d72p-55,
    -0x1.a08e9b86dff57p-54,
    -0x1.cbc3743797a9cp-54,
    0x1.55636219a36eep-54,
    -0x1.d487b719d8578p-54,
    0x1.3db53bf5a1614p-54,
    0x1.2ed02d75b3707p-55,
    0x1.fe87a4a8165a0p-58,
    -0x1.11ec18beddfe8p-54,
    0x1.a052dbb9af6bep-54,
    0x1.c2300696db532p-54,
    -0x1.b76f1926b8be4p-54,
    0x1.2da5778f018c3p-54,
    -0x1.ca5528e79ba8fp-54,
    -0x1.1a5cd4f184b5cp-54,
    -0x1.2b529bd5c7f44p-56,
    -0x1.7b627817a1496p-54,
    -0x1.9f4a431fdc68bp-54,
    0x1.39e8980a9cc8fp-55,
    -0x1.63ff87522b735p-55,
    0x1.2d522ca0c8de2p-54,
    -0x1.1089480b054b1p-54,
    -0x1.e9c23179c2893p-54,
    0x1.4832f2293e4f2p-54,
    -0x1.c93f3b411ad8cp-54,
    0x1.1c68da487568dp-54,
    0x1.dc7f486a4b6b0p-54,
    -0x1.3220065181d45p-54,
    0x1.3a1a5bf0d8e43p-54,
    -0x1.95a5a3ed837dep-56,
    0x1.9d3e12dd8a18bp-54,
    0x1.fa37b3539343ep-54,
    -0x1.dbb12d006350ap-54,
    -0x1.12ea8a779f689p-57,
    0x1.74853f3a5931ep-55,
    -0x1.9677315098eb6p-56,
    0x1.2eb74966579e7p-57,
    0x1.4a6037442fde3p-56,
};

// 2^(a/16), a = 0 … 15, the same way. With 2^(b/256), b = 0 … 15, the first
// entries of the table above, their products give 2^(j/256) for j = 16a + b
// from tables that fit in registers.
alignas(64) constexpr double kExp2SixteenthsHi[16] = {
    0x1.0000000000000p+0, 0x1.0b5586cf9890fp+0, 0x1.172b83c7d517bp+0, 0x1.2387a6e756238p+0,
    0x1.306fe0a31b715p+0, 0x1.3dea64c123422p+0, 0x1.4bfdad5362a27p+0, 0x1.5ab07dd485429p+0,
    0x1.6a09e667f3bcdp+0, 0x1.7a11473eb0187p+0, 0x1.8ace5422aa0dbp+0, 0x1.9c49182a3f090p+0,
    0x1.ae89f995ad3adp+0, 0x1.c199bdd85529cp+0, 0x1.d5818dcfba487p+0, 0x1.ea4afa2a490dap+0};
alignas(64) constexpr double kExp2SixteenthsLo[16] = {0x0.0p+0,
                                                      0x1.8a62e4adc610bp-54,
                                                      -0x1.19041b9d78a76p-55,
                                                      0x1.9b07eb6c70573p-54,
                                                      0x1.6f46ad23182e4p-55,
                                                      0x1.ada0911f09ebcp-55,
                                                      0x1.d4397afec42e2p-56,
                                                      0x1.6324c054647adp-54,
                                                      -0x1.bdd3413b26456p-54,
                                                      -0x1.41577ee04992fp-55,
                                                      0x1.6e9f156864b27p-54,
                                                      0x1.c7c46b071f2bep-56,
                                                      0x1.7a1cd345dcc81p-54,
                                                      0x1.11065895048ddp-55,
                                                      0x1.2ed02d75b3707p-55,
                                                      -0x1.e9c23179c2893p-54};

// One hardware vector: the few operations that GCC's vector extensions do not
// spell.
#if defined(__AVX512F__) && defined(__AVX512DQ__)
struct Avx512Vector {
    using D = Double8;
    using I = Int8;
    static D Fma(D a, D b, D c) { return (D)_mm512_fmadd_pd((__m512d)a, (__m512d)b, (__m512d)c); }
    // c − a·b, one rounding (GCC kept a separate negation for Fma(-a, b, c)).
    static D Fnma(D a, D b, D c) { return (D)_mm512_fnmadd_pd((__m512d)a, (__m512d)b, (__m512d)c); }
    static D Load(const double* p) { return (D)_mm512_loadu_pd(p); }
    static void Store(double* p, D a) { _mm512_storeu_pd(p, (__m512d)a); }
    // 1/d within 2^-52: the estimate within 2^-14, after two Newton steps
    // within 2^-56 plus the last step's rounding. (A division measured slower:
    // 3.97 against 3.82 ns per node.)
    static D Reciprocal(D d) {
        D r = (D)_mm512_maskz_rcp14_pd(0xFF, (__m512d)d);  // the plain form: GCC warns
        r = Fma(r, Fnma(d, r, D{} + 1.0), r);
        return Fma(r, Fnma(d, r, D{} + 1.0), r);
    }
    static D Max(D a, D b) { return (D)_mm512_maskz_max_pd(0xFF, (__m512d)a, (__m512d)b); }
    static D Min(D a, D b) { return (D)_mm512_maskz_min_pd(0xFF, (__m512d)a, (__m512d)b); }
    static unsigned Bits(I mask) { return _mm512_movepi64_mask((__m512i)mask); }
    // bits − 1 in the lanes where b < 0: one masked subtraction (a comparison
    // spelled with GCC's vectors would first widen its mask register to a vector).
    static I PredecessorWhereNegative(I bits, D b) {
        const __mmask8 negative = _mm512_cmp_pd_mask((__m512d)b, _mm512_setzero_pd(), _CMP_LT_OQ);
        return (I)_mm512_mask_sub_epi64((__m512i)bits, negative, (__m512i)bits,
                                        _mm512_set1_epi64(1));
    }
    // 2^(j/256) as hi + lo, j = 0 … 255: the product of 2^((j >> 4)/16) and
    // 2^((j & 15)/256), each picked from a 16-entry table in two registers
    // (vpermt2pd reads the low 4 bits of an index). Gathers from the 256-entry
    // table cost far more.
    static void Exp2(I j, D& hi, D& lo) {
        const __m512i coarse = (__m512i)(j >> 4);
        const D ah = Pick(kExp2SixteenthsHi, coarse);
        const D al = Pick(kExp2SixteenthsLo, coarse);
        const D bh = Pick(kExp2Hi, (__m512i)j);
        const D bl = Pick(kExp2Lo, (__m512i)j);
        hi = ah * bh;
        lo = Fma(ah, bh, -hi) + Fma(ah, bl, al * bh);
    }
    static D Pick(const double* table16, __m512i index) {
        return (D)_mm512_permutex2var_pd(_mm512_load_pd(table16), index,
                                         _mm512_load_pd(table16 + 8));
    }
};
#endif

#if defined(__AVX2__) && defined(__FMA__)
struct Avx2Vector {
    using D = Double4;
    using I = Int4;
    static D Fma(D a, D b, D c) { return (D)_mm256_fmadd_pd((__m256d)a, (__m256d)b, (__m256d)c); }
    static D Fnma(D a, D b, D c) { return (D)_mm256_fnmadd_pd((__m256d)a, (__m256d)b, (__m256d)c); }
    static D Load(const double* p) { return (D)_mm256_loadu_pd(p); }
    static void Store(double* p, D a) { _mm256_storeu_pd(p, (__m256d)a); }
    // The division: sampled at about 2 % of this kernel's time (its unit works
    // beside the others), less than the six or so operations a reciprocal
    // from single precision with Newton steps would add.
    static D Reciprocal(D d) { return 1.0 / d; }
    static D Max(D a, D b) { return (D)_mm256_max_pd((__m256d)a, (__m256d)b); }
    static D Min(D a, D b) { return (D)_mm256_min_pd((__m256d)a, (__m256d)b); }
    static unsigned Bits(I mask) {
        return static_cast<unsigned>(_mm256_movemask_pd((__m256d)mask));
    }
    // bits − 1 in the lanes where b < 0 (a comparison gives −1 there).
    static I PredecessorWhereNegative(I bits, D b) { return bits + (b < 0.0); }
    // 2^(j/256) as hi + lo, j = 0 … 255, gathered from the 256-entry tables:
    // about 1 % of this kernel's time when sampled. AVX2 permutes pick from
    // four doubles, so register tables would cost more here.
    static void Exp2(I j, D& hi, D& lo) {
        hi = Gather(kExp2Hi, j);
        lo = Gather(kExp2Lo, j);
    }
    static D Gather(const double* table, I index) {
        return (D)_mm256_mask_i64gather_pd(_mm256_setzero_pd(), table, (__m256i)index,
                                           _mm256_castsi256_pd(_mm256_set1_epi64x(-1)), 8);
    }
};
#endif

// N hardware vectors used as one: every operation is applied to the N side by
// side, so N dependency chains interleave. One chain alone is latency-bound
// (some 60 dependent operations per node). (GCC's own vectors of N times the
// hardware width would say the same more briefly, but GCC lowers their
// comparisons to scalar code.)
template <typename T, int N>
struct Pack {
    T v[N];
};

template <typename T, int N>
T Part(const Pack<T, N>& p, int k) {
    return p.v[k];
}
inline double Part(double s, int) {
    return s;
}
inline long Part(long s, int) {
    return s;
}

#define TSC_PACK_BINARY(op)                             \
    template <typename T, int N, typename U>            \
    auto operator op(const Pack<T, N>& a, const U& b) { \
        Pack<decltype(a.v[0] op Part(b, 0)), N> r;      \
        for (int k = 0; k < N; ++k)                     \
            r.v[k] = a.v[k] op Part(b, k);              \
        return r;                                       \
    }
TSC_PACK_BINARY(+)
TSC_PACK_BINARY(-)
TSC_PACK_BINARY(*)
TSC_PACK_BINARY(/)
TSC_PACK_BINARY(&)
TSC_PACK_BINARY(|)
TSC_PACK_BINARY(<<)
TSC_PACK_BINARY(<)
TSC_PACK_BINARY(<=)
TSC_PACK_BINARY(>)
TSC_PACK_BINARY(>=)
TSC_PACK_BINARY(==)
#undef TSC_PACK_BINARY

template <typename T, int N, typename U>
Pack<T, N>& operator|=(Pack<T, N>& a, const U& b) {
    a = a | b;
    return a;
}

template <typename T, int N>
Pack<T, N> operator-(Pack<T, N> a) {
    for (int k = 0; k < N; ++k)
        a.v[k] = -a.v[k];
    return a;
}

template <typename T, int N>
Pack<T, N> operator~(Pack<T, N> a) {
    for (int k = 0; k < N; ++k)
        a.v[k] = ~a.v[k];
    return a;
}

template <typename Hw, int N>
struct VectorPack {
    using HwD = typename Hw::D;
    using HwI = typename Hw::I;
    using D = Pack<HwD, N>;
    using I = Pack<HwI, N>;
    static constexpr int kHwLanes = static_cast<int>(sizeof(HwD) / sizeof(double));
    static constexpr int kLanes = N * kHwLanes;

    static D Fma(D a, const D& b, const D& c) {
        for (int k = 0; k < N; ++k)
            a.v[k] = Hw::Fma(a.v[k], b.v[k], c.v[k]);
        return a;
    }
    static D Fnma(D a, const D& b, const D& c) {
        for (int k = 0; k < N; ++k)
            a.v[k] = Hw::Fnma(a.v[k], b.v[k], c.v[k]);
        return a;
    }
    static D Reciprocal(D a) {
        for (int k = 0; k < N; ++k)
            a.v[k] = Hw::Reciprocal(a.v[k]);
        return a;
    }
    static D Max(D a, const D& b) {
        for (int k = 0; k < N; ++k)
            a.v[k] = Hw::Max(a.v[k], b.v[k]);
        return a;
    }
    static D Min(D a, const D& b) {
        for (int k = 0; k < N; ++k)
            a.v[k] = Hw::Min(a.v[k], b.v[k]);
        return a;
    }
    // Lane l of the mask in bit l.
    static unsigned long long Bits(const I& mask) {
        unsigned long long bits = 0;
        for (int k = 0; k < N; ++k)
            bits |= static_cast<unsigned long long>(Hw::Bits(mask.v[k])) << (k * kHwLanes);
        return bits;
    }
    static I PredecessorWhereNegative(I bits, const D& b) {
        for (int k = 0; k < N; ++k)
            bits.v[k] = Hw::PredecessorWhereNegative(bits.v[k], b.v[k]);
        return bits;
    }
    // One hardware vector at a time: GCC copied a whole pack through the stack
    // in 16-byte pieces, and the wide loads that followed waited for those
    // stores (store forwarding fails); with AVX2 that took half the time.
    static D Load(const double* p) {
        D r;
        for (int k = 0; k < N; ++k)
            r.v[k] = Hw::Load(p + k * kHwLanes);
        return r;
    }
    static void Store(double* p, const D& a) {
        for (int k = 0; k < N; ++k)
            Hw::Store(p + k * kHwLanes, a.v[k]);
    }
    static void Exp2(const I& j, D& hi, D& lo) {
        for (int k = 0; k < N; ++k)
            Hw::Exp2(j.v[k], hi.v[k], lo.v[k]);
    }
    static D Select(const I& mask, const D& a, const D& b) {
        D r;
        for (int k = 0; k < N; ++k)
            r.v[k] = mask.v[k] ? a.v[k] : b.v[k];
        return r;
    }
    static I AsBits(const D& a) {
        I r;
        for (int k = 0; k < N; ++k)
            r.v[k] = (HwI)a.v[k];
        return r;
    }
    static D FromBits(const I& a) {
        D r;
        for (int k = 0; k < N; ++k)
            r.v[k] = (HwD)a.v[k];
        return r;
    }
};

template <typename V>
struct NodeKernel {
    using D = typename V::D;
    using I = typename V::I;

    static constexpr int L = V::kLanes;
    static constexpr int kBlock = L;
    static constexpr unsigned long long kAllLanes = ~0ull >> (64 - L);

    // The factors of one vector of nodes, scaled by kFactorScale: hi + lo is the
    // node's f exactly; `scalar` marks the lanes that the scalar path must compute.
    struct Factors {
        D hi;
        D lo;
        I scalar;
    };

    struct Constants {
        D h, To, k, negE;
    };

    static D Broadcast(double value) { return D{} + value; }
    static D Abs(const D& a) { return V::FromBits(V::AsBits(a) & 0x7FFFFFFFFFFFFFFFL); }
    // 2^exponent(a) for a normal a.
    static D BinadeOf(const D& a) { return V::FromBits(V::AsBits(a) & 0x7FF0000000000000L); }
    static I IsPowerOfTwo(const D& a) { return (V::AsBits(a) & 0x000FFFFFFFFFFFFFL) == 0L; }
    static D Load(const double* p) { return V::Load(p); }
    static void Store(double* p, const D& v) { V::Store(p, v); }
    static D Iota() {
        double lanes[L];
        for (int l = 0; l < L; ++l)
            lanes[l] = l;
        return Load(lanes);
    }

    // b rounded to a multiple of G = binade·2^-63, ties to even; |b| <= 2^51·G.
    static D RoundToGrid(const D& b, const D& binade) {
        const D shifter = binade * 0x1.8p-11;  // 1.5·2^52·G
        return (b + shifter) - shifter;
    }

    // RN64(a + b) − a for an exact sum a + b, a > 0 the double nearest to it: b
    // rounded to the extended spacing of the binade of a + b, which is a's, or
    // the one below when a is a power of two and b < 0 (the binade of a's
    // predecessor either way).
    static D ExactRest(const D& a, const D& b) {
        const I predecessorIfBelow = V::PredecessorWhereNegative(V::AsBits(a), b);
        return RoundToGrid(b, V::FromBits(predecessorIfBelow & 0x7FF0000000000000L));
    }

    // The speculative chain of the block before, advanced a few nodes at a time
    // from inside Compute. Its additions form one long dependent chain (about 4
    // cycles each), the factors many independent operations: interleaved, the
    // two run side by side rather than one after the other.
    struct PendingChain {
        static constexpr int kSteps = 8;  // calls of Advance in Compute
        const double* hi = nullptr;
        double* chain = nullptr;
        int count = 0;
        int next = 0;
        double sum = 0;

        void Advance() {
            double s = sum;
            for (int k = 0; k < kBlock / kSteps && next < count; ++k, ++next) {
                s += hi[next];
                chain[next + 1] = s;
            }
            sum = s;
        }
        void Finish() {
            while (next < count)
                Advance();
        }
    };

    static Factors Compute(D i, const Constants& c, PendingChain& pending) {
        pending.Advance();
        // 1. RN64(i·h) = p1 + q2: the product is exactly p1 + p2.
        const D p1 = i * c.h;
        const D p2 = V::Fma(i, c.h, -p1);
        const D q2 = ExactRest(p1, p2);

        pending.Advance();
        // 2. x = RN53(RN64(p1 + q2 + To)). The error s2 of the double sum (both
        //    terms >= 0, the larger first) and q2 add exactly (the domain's bounds
        //    on i·h/To), so p1 + q2 + To = s1 + t.
        const D big = V::Max(p1, c.To);
        const D small = V::Min(p1, c.To);
        const D s1 = big + small;
        const D s2 = small - (s1 - big);
        const D t = s2 + q2;
        const D xa = s1 + t;
        const D xb = t - (xa - s1);
        const D x = xa + ExactRest(xa, xb);

        pending.Advance();
        // 3. RN64(k·x) = d1 + d2.
        const D d1 = c.k * x;
        const D e1 = V::Fma(c.k, x, -d1);
        const D d2 = ExactRest(d1, e1);

        pending.Advance();
        // 4. The quotient −e/(d1 + d2) as qa + qb within 2^-101·|qa|, from r, 1/d1
        //    within 2^-52: q0 = −e·r is within 2^-51 of it; the remainder
        //    −e − q0·(d1 + d2), formed with two fused operations (each rounding
        //    at most 2^-104·|e|), times r gives the rest. A Ziv test against the
        //    64-bit midpoints (margin 2^-97·binade(qa) >= 2^-98·|qa|) decides
        //    RN64; then y = RN53(RN64(·)) as for x. A power of two qa, whose
        //    quotient may lie in either binade, goes to the scalar path.
        const D r = V::Reciprocal(d1);
        const D q1 = c.negE * r;
        const D remainder = V::Fnma(q1, d2, V::Fnma(q1, d1, c.negE));
        const D q2b = remainder * r;
        const D qa = q1 + q2b;
        const D qb = q2b - (qa - q1);
        const D bq = BinadeOf(qa);
        const D cq = RoundToGrid(qb, bq);
        I scalar = IsPowerOfTwo(qa) | (Abs(qb - cq) >= bq * (0x1p-64 - 0x1p-97));
        const D y = qa + cq;

        // 5. f = e^y correctly rounded to extended, or 0 at and below the underflow
        //    threshold. Lanes below it are clamped so that their (unused)
        //    arithmetic stays finite and raises no fault flag.
        const I zero = y <= kExpUnderflowThreshold;
        const D yc = V::Max(y, Broadcast(-709.0));

        pending.Advance();
        //    a. y = N·ln2/256 + r, |r| <= ln2/512: ln2/256 = L1 + L2 + L3 with L1
        //       of 34 bits, so N·L1 (|N| < 2^18) and y − N·L1 are exact; r = r1 + r2
        //       within 2^-110.
        const D shifted = V::Fma(yc, Broadcast(kInverseStep), Broadcast(0x1.8p52));
        const D n = shifted - 0x1.8p52;
        const I nBits = V::AsBits(shifted) - 0x4338000000000000L;  // N, two's complement
        const D t1 = V::Fnma(n, Broadcast(kStep1), yc);
        const D p = n * kStep2;
        const D pe = V::Fma(n, Broadcast(kStep2), -p);
        const D r1 = t1 - p;
        const D rBack = r1 - t1;
        const D r2 = V::Fnma(n, Broadcast(kStep3), ((t1 - (r1 - rBack)) - (p + rBack)) - pe);

        pending.Advance();
        //    b. e^(r1 + r2) = 1 + r1 + r1²/2 + r2·e^r1 + r1³·Q(r1), Q = Σ r^(k−3)/k!
        //       (k >= 3), kept as u1 + u2: 1 + r1 + m/2 (m = RN(r1²)) by two exact
        //       Fast2Sums, the rest in u2. |r1| <= 2^-9.52, |r2| <= 2^-63.
        //       Q to k = 7 by Horner in double: within 2^-52.4 relative (the
        //       roundings of 1/6 and of the last step, 2^-53.4 each; the terms
        //       from k = 8 on, 2^-60.3). r1³ as RN(m·r1): within 2^-52. So r1³·Q,
        //       below 2^-31.17, is within 2^-82.4; the last rounding of u2 adds
        //       2^-84, the others 2^-105 each; r2·w2 for r2·e^r1 2^-94. In all
        //       u1 + u2 is within 2^-81.9 of e^r (>= 0.9986).
        const D m = r1 * r1;
        const D me = V::Fma(r1, r1, -m);
        const D w1 = r1 + 1.0;
        const D g1 = r1 - (w1 - 1.0);
        const D w2 = V::Fma(m, Broadcast(0.5), w1);
        const D g2 = V::Fma(m, Broadcast(0.5), w1 - w2);
        D q = V::Fma(r1, Broadcast(kC7), Broadcast(kC6));
        q = V::Fma(r1, q, Broadcast(kC5));
        q = V::Fma(r1, q, Broadcast(kC4));
        q = V::Fma(r1, q, Broadcast(kC3));
        const D cube = m * r1;
        const D u1 = w2;
        const D u2 = V::Fma(cube, q, V::Fma(r2, w2, V::Fma(me, Broadcast(0.5), g1 + g2)));

        pending.Advance();
        //    c. times 2^((N mod 256)/256) from the table (th + tl within 2^-104),
        //       normalised to fa + fb, then times 2^(N div 256)·kFactorScale, built
        //       from its bits. tl·u2, left out, and the rounding of lo are below
        //       2^-84.1 each: fa + fb is within 2^-81.4 of f.
        const I j = nBits & 255L;
        D th, tl;
        V::Exp2(j, th, tl);
        const D P1 = th * u1;
        const D lo = V::Fma(th, u2, V::Fma(tl, u1, V::Fma(th, u1, -P1)));
        const D scale = V::FromBits(((nBits - j) << 44L) + (static_cast<long>(1023 + 128) << 52));
        const D sum = P1 + lo;
        const D fa = sum * scale;
        const D fb = (lo - (sum - P1)) * scale;

        pending.Advance();
        //    d. Ziv test with margin 2^-79·binade(fa) >= 2^-80·fa, then hi + lo =
        //       RN64(f) exactly; a power of two fa goes to the scalar path.
        const D bf = BinadeOf(fa);
        const D cf = RoundToGrid(fb, bf);
        const I undecided = IsPowerOfTwo(fa) | (Abs(fb - cf) >= bf * (0x1p-64 - 0x1p-79));
        const D hi = fa + cf;

        Factors result;
        result.hi = V::Select(zero, D{}, hi);
        result.lo = V::Select(zero, D{}, cf - (hi - fa));
        result.scalar = scalar | (undecided & ~zero);
        return result;
    }

    // The first node in [from, count) whose speculative chain sum chain[j + 1] =
    // chain[j] + hi[j] the check cannot confirm as RN53(RN64(hi + lo + chain[j]));
    // `count` when all are confirmed. With s the double sum and e its exact error,
    // the true sum is s + b, b = e + lo (to within 2^-53·|b|); s is right when
    // |b| stays a spacing G inside half an ulp of s (both in the binade of s + b),
    // or when the chain started from 0 (then s is hi, the double nearest to the
    // factor, exactly). Kept out of line: inlined into Sum it measured no faster
    // (once a pack's loads stopped going through the stack), and the loop stays
    // smaller.
    [[gnu::noinline]] static int FirstUnconfirmed(const double* hi, const double* lo,
                                                  const double* chain, int from, int count) {
        static_assert(kBlock == L, "one vector checks a block");
        const D prev = Load(chain);
        const D s = Load(chain + 1);
        const D back = s - prev;
        const D e = (prev - (s - back)) + (Load(hi) - back);
        const D b = e + Load(lo);
        // Half an ulp less one extended spacing in the binade of s + b: that of
        // s, or of its predecessor when b < 0 (the binade below a power of two).
        const I binadeBits = V::PredecessorWhereNegative(V::AsBits(s), b) & 0x7FF0000000000000L;
        const D limit = V::FromBits(binadeBits) * (0x1p-53 - 0x1p-63);
        const unsigned long long confirmed = V::Bits((Abs(b) <= limit) | (prev == 0.0));
        const unsigned long long wanted = (kAllLanes >> (L - count)) & (kAllLanes << from);
        const unsigned long long bad = wanted & ~confirmed;
        return bad != 0 ? __builtin_ctzll(bad) : count;
    }

    // Confirms the speculative chain[1 … count] from chain[0], repairing and
    // replaying it where needed; returns the exact sum after the block.
    static double Confirm(const double* hi, const double* lo, double* chain, int count,
                          NodeSumStats* stats) {
        int from = 0;
        for (;;) {
            const int bad = FirstUnconfirmed(hi, lo, chain, from, count);
            if (bad == count)
                return chain[count];
            chain[bad + 1] = ExactChainAdd(hi[bad], lo[bad], chain[bad]);
            if (stats != nullptr)
                ++stats->chainRepairs;
            double s = chain[bad + 1];
            for (int j = bad + 1; j < count; ++j) {
                s += hi[j];
                chain[j + 1] = s;
            }
            from = bad + 1;
        }
    }

    static bool Sum(const NodeSumTask& task, const StopPoll& stop, double& sumOut) {
        const Constants c = {Broadcast(task.h), Broadcast(task.To), Broadcast(task.k),
                             Broadcast(task.negE)};
        // Two blocks of factors: the one being computed and the one whose chain
        // is being added meanwhile.
        alignas(64) double hi[2][kBlock];
        alignas(64) double lo[2][kBlock];
        alignas(64) double chain[kBlock + 1] = {};
        const D lane = Iota();
        const double last = static_cast<double>(task.nodes);

        double sum = 0;  // exact, up to the pending block
        int pendingCount = 0;
        int current = 0;
        std::uint64_t done = 0;
        std::uint64_t sincePoll = 0;
        while (done < task.nodes) {
            const std::uint64_t left = task.nodes - done;
            const int count = left < kBlock ? static_cast<int>(left) : kBlock;
            const double first = static_cast<double>(done + 1);
            const int previous = 1 - current;

            PendingChain pending;
            pending.hi = hi[previous];
            pending.chain = chain;
            pending.count = pendingCount;
            pending.sum = sum;
            chain[0] = sum;

            // Lanes past the last node repeat it: their results are not used.
            const D i = V::Min(lane + first, Broadcast(last));
            const Factors f = Compute(i, c, pending);
            pending.Finish();
            Store(hi[current], f.hi);
            Store(lo[current], f.lo);
            const unsigned long long scalar = task.allLanesScalar ? kAllLanes : V::Bits(f.scalar);
            for (unsigned long long bits = scalar; bits != 0; bits &= bits - 1) {
                const int j = __builtin_ctzll(bits);
                if (j < count) {
                    ExactScaledNode(task, first + j, hi[current][j], lo[current][j]);
                    if (task.stats != nullptr)
                        ++task.stats->scalarNodes;
                }
            }
            if (pendingCount > 0)
                sum = Confirm(hi[previous], lo[previous], chain, pendingCount, task.stats);
            pendingCount = count;
            current = previous;

            done += static_cast<std::uint64_t>(count);
            sincePoll += static_cast<std::uint64_t>(count);
            if (sincePoll >= 4096) {
                sincePoll = 0;
                if (stop.requested != nullptr && stop.requested(stop.context))
                    return false;
            }
        }
        if (pendingCount > 0) {
            PendingChain pending;
            pending.hi = hi[1 - current];
            pending.chain = chain;
            pending.count = pendingCount;
            pending.sum = sum;
            chain[0] = sum;
            pending.Finish();
            sum = Confirm(hi[1 - current], lo[1 - current], chain, pendingCount, task.stats);
        }
        // Exact: a non-zero sum is at least 2^-1022 before scaling (every non-zero
        // factor is), so neither the chain nor this product meets a subnormal.
        sumOut = sum * (1 / kFactorScale);
        return true;
    }

    static constexpr double kInverseStep = 0x1.71547652b82fep+8;  // 256/ln 2
    static constexpr double kStep1 = 0x1.62e42fef80000p-9;        // ln2/256 = kStep1 + …
    static constexpr double kStep2 = 0x1.1cf79abc9e3b4p-44;
    static constexpr double kStep3 = -0x1.9ff0342542fc3p-98;
    static constexpr double kC3 = 0x1.5555555555555p-3;  // 1/k!
    static constexpr double kC4 = 0x1.5555555555555p-5;
    static constexpr double kC5 = 0x1.1111111111111p-7;
    static constexpr double kC6 = 0x1.6c16c16c16c17p-10;
    static constexpr double kC7 = 0x1.a01a01a01a01ap-13;
};

}  // namespace
}  // namespace tsc
