#pragma once

// Standard input, output and error as the program uses them: descriptors 0 to 2 are made valid before anything else
// opens a file (else the display connection could take descriptor 2, and warnings would be written into it), a
// broken pipe never ends the program, and every message to standard error, the toolkit's own among them, is written
// with its control characters escaped and without ever blocking: a full or closed standard error loses the message,
// nothing else.

class QIODevice;
class QString;

namespace prismel {

/// Call first in main(), before anything opens a file.
void PrepareStandardStreams();

/// Standard error for a QTextStream: each flush writes its text, control characters escaped but for a final line
/// feed, without blocking.
QIODevice* StandardError();

/// The text with its control characters (C0, DEL, C1 and the bidirectional overrides) written as \xHH or \uHHHH.
QString Printable(const QString& text);

/// Writes one line (a line feed is added) to standard error, escaped, without blocking.
void WriteErrorLine(const QString& line);

} // namespace prismel
