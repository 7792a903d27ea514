#ifndef CHECKEDSTATESTOBITS_H
#define CHECKEDSTATESTOBITS_H

#include <QByteArray>

/// "1" for every checked and "0" for every unchecked button of [first, last), in range order;
/// an LED row read this way is the base-2 text of its mask, highest output first. A null
/// button counts as unchecked.
template <typename Iterator>
QByteArray checkedStatesToBits(Iterator first, Iterator last)
{
    QByteArray bits;
    for (Iterator it = first; it != last; ++it) {
        const auto& button = *it;
        bits.append(button && button->isChecked() ? '1' : '0');
    }
    return bits;
}

/// The same over a whole container of buttons.
template <typename Container>
QByteArray checkedStatesToBits(const Container& buttons)
{
    return checkedStatesToBits(buttons.begin(), buttons.end());
}

#endif
