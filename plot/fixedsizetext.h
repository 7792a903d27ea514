#ifndef FIXEDSIZETEXT_H
#define FIXEDSIZETEXT_H

class QLabel;
class QString;

/// Shows `text` in `label` at a fixed size that only grows: a label whose size follows a
/// text that changes with every scan made the whole window lay itself out again each time,
/// docks and all, while a label of fixed size asks for no layout. Meant for numbers, whose
/// digits are as wide as each other: only a text with more characters than any before it is
/// measured.
void showTextInFixedSize(QLabel* label, const QString& text);

/// Lets the label take the size of its present text again, after its font or style changed.
void releaseFixedTextSize(QLabel* label);

#endif
