#pragma once
// The command line of quillmoor-fontgen.
#include <string>

#include "sample.h"

namespace fontgen {

struct Command {
    std::string recipe;
    // Making a font: the two outputs, and the dependency file for the build.
    std::string table, page, depfile;
    // Proofing a font instead: the picture and the text to set.
    std::string sample;
    std::string text;
    SampleStyle style;
};

struct UsageError {
    std::string message;
};

extern const char* const usage;

// Throws UsageError when the words do not make a command.
Command parse_command(int argc, char** argv);

}  // namespace fontgen
