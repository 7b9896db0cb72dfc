// Nothing of its own: the executable that precompiles Qt, Qt Test, QCustomPlot
// and GoogleTest once for the tests of the charts and of the window.
int main() { return 0; }
