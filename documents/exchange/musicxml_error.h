#pragma once

#include "documents/exchange/import_error.h"

// A MusicXML file that cannot be imported: not MusicXML, damaged, or asking
// for too much.
class MusicXmlError : public ImportError {
public:
    using ImportError::ImportError;
};
