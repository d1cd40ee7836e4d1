#pragma once

#include <string>
#include <vector>

#include "tools/corpus/FieldCorruption.h"

namespace gv::corpus {

/// What became of the game on one corrupted file.
enum class Outcome {
  Logged,       ///< a development-log line named the file and the field; the game went on
  Survived,     ///< no line, and the corruption needs none (a value a designer may mean)
  Unlogged,     ///< no line named the file and the field, though the value is one no field takes
  NotANumber,   ///< the run's figures held a value that is not a number
  OutOfMemory,  ///< an allocation failed under the memory limit
  Crashed,      ///< the process died
  Hung,         ///< the case ran past its time limit
};
inline constexpr int kOutcomeCount = 7;

std::string_view OutcomeName(Outcome outcome);
bool IsFailure(Outcome outcome);

struct Verdict {
  Outcome outcome = Outcome::Crashed;
  std::string detail;  ///< what went wrong, for a failure
};

/// Loads the game as the simulator does, with the files of overlayRoot in front of the shipped
/// content, lets the autoplay bot ride `seconds` of a main run, then reads the corrupted file
/// through its own reader if the run did not (a template is also copied into the scene and
/// stepped), and judges the outcome. The run's trace is written to traceFile and read back.
Verdict PlayOnCorruptedContent(const CorpusCase& corpusCase, const std::string& overlayRoot,
                               const std::string& traceFile, double seconds);

/// The error lines of the shipped content played the same way: none may be written, or the
/// ranges would be clipping what designers meant (and every case would find a line).
std::vector<std::string> ShippedContentErrors(const std::string& traceFile, double seconds);

}  // namespace gv::corpus
