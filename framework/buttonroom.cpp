#include "framework/buttonroom.h"

#include <QAbstractButton>
#include <QVariant>
#include <algorithm>

namespace {

// The least width the button had before its text was taken into account.
const char kGivenWidth[] = "givenMinimumWidth";

}  // namespace

void keepButtonTextWhole(QAbstractButton* button)
{
    QVariant given = button->property(kGivenWidth);
    if (!given.isValid()) {
        given = button->minimumWidth();
        button->setProperty(kGivenWidth, given);
    }
    button->setMinimumWidth(std::max(given.toInt(), button->sizeHint().width()));
}
