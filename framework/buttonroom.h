#ifndef BUTTONROOM_H
#define BUTTONROOM_H

class QAbstractButton;

// A button given a least width for its looks (a row of tool buttons of one width) took that as
// all it needs, and a dock squeezed to its minimum cut its text in a longer language.

/// Keeps `button` at least as wide as its text needs in the language shown, and at least the
/// width it was given; called again whenever its text changes.
void keepButtonTextWhole(QAbstractButton* button);

#endif
