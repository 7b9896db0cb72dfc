// Nothing of its own: the library that precompiles Qt and QCustomPlot once for
// the charts and the window, which open them in nearly every file.
