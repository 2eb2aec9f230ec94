#pragma once

#include <QString>

/// Outcome of a tag write: success, or what went wrong in words the user can read.
struct RomTagResult {
    enum Code {
        Ok,
        FileMissing,
        NotWritable,
        ReadFailed,
        NoTag,       ///< the display shows no tag
        TooShort,    ///< the file, or the file the write would make, is too short for the display to show a tag
        TagNotAtEnd, ///< other data follows the tag the display shows
        OtherMarker, ///< after the write the display would not show what was written
        BadField,
        TooLong, ///< the line would be longer than the display reads
        WriteFailed,
    };

    Code code = Ok;
    QString message; ///< empty on success

    bool ok() const { return code == Ok; }
    explicit operator bool() const { return ok(); }

    static RomTagResult success() { return {}; }
    static RomTagResult failure(Code code, const QString &message) { return {code, message}; }
};
