// Nothing of its own: the executable that precompiles GoogleTest once for the
// tests of one source file each, which would otherwise each parse it again.
int main() { return 0; }
