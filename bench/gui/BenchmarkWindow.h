// The one main window the GUI benchmarks share, built once with settings kept
// in memory so the user's real settings are never touched, and with the
// desktop's interaction, except that the print dialog is answered with Print.
#pragma once

namespace zelkor {
class MainWindow;
class ProgramState;
}  // namespace zelkor

zelkor::MainWindow& BenchmarkWindow();
// The program state of that window.
zelkor::ProgramState& BenchmarkState();
