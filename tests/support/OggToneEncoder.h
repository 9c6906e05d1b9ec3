#pragma once

// The tests make their Ogg fixtures with the data tools' encoder.
#include "tools/common/OggToneEncoder.h"

namespace TestSupport {

using ToolSupport::EncodeOggTone;
using ToolSupport::OggTone;

}  // namespace TestSupport
