#include "framework/createwidgetmanager.h"

#include <QHash>
#include <functional>

#include "framework/checkboxmanager.h"
#include "framework/comboboxmanager.h"
#include "framework/ipaddressmanager.h"
#include "framework/minmaxspinbox.h"
#include "framework/settingfield.h"
#include "framework/slavesettingmanager.h"
#include "framework/slidermanager.h"
#include "framework/spinboxmanager.h"
#include "framework/switchbuttonmanager.h"
#include "framework/textboxmanager.h"

namespace {

using Factory = std::function<WidgetManager*(SettingField*, DependencyResolver*)>;

template <typename Manager>
Factory make()
{
    return [](SettingField* field, DependencyResolver* resolver) {
        return new Manager(field, resolver);
    };
}

const QHash<QString, Factory>& factories()
{
    static const QHash<QString, Factory> table{
        {QStringLiteral("combobox"), make<ComboBoxManager>()},
        {QStringLiteral("spinbox"), make<SpinBoxManager>()},
        {QStringLiteral("slider"), make<SliderManager>()},
        {QStringLiteral("checkbox"), make<CheckBoxManager>()},
        {QStringLiteral("minmaxspinbox"), make<MinMaxSpinBox>()},
        {QStringLiteral("ipaddress"), make<IpAddressManager>()},
        {QStringLiteral("slavesetting"), make<SlaveSettingManager>()},
        {QStringLiteral("switchbutton"), make<SwitchButtonManager>()},
        {QStringLiteral("textbox"), make<TextBoxManager>()}};
    return table;
}

}  // namespace

WidgetManager* createWidgetManager(const QString& type, SettingField* field,
                                   DependencyResolver* resolver)
{
    const auto it = factories().constFind(type);
    if (it == factories().constEnd()) {
        return nullptr;
    }
    return (*it)(field, resolver);
}
