#pragma once
// Other programs run by the cases (the game for its start-up, this program for a fresh-process
// memory probe), and this process's resident memory.
#include <string>
#include <vector>

namespace wh::bench {

struct Finished {
  int status = -1;       // the exit status, -1 when it did not exit normally
  double firstLine = 0;  // seconds from just before the spawn until its first line on stdout
  double seconds = 0;    // and until it had exited
  std::string output;    // what it wrote on stdout
};

// Runs the program with the arguments and the current environment plus `env` ("NAME=value").
Finished runProgram(const std::string& program, const std::vector<std::string>& args,
                    const std::vector<std::string>& env = {});

// This program's own file.
std::string selfProgram();

// Resident memory of this process in bytes: now, and its peak since the start (or the last
// reset). The reset makes the peak the resident size of the moment.
double residentBytes();
double peakResidentBytes();
void resetPeakResident();

}  // namespace wh::bench
