#ifndef CREATEWIDGETMANAGER_H
#define CREATEWIDGETMANAGER_H

#include <QString>

class DependencyResolver;
class SettingField;
class WidgetManager;

/// The adapter for a "widget_type" (compared exactly, so the caller lower-cases it), created
/// as a child of `field`; null for a type without an editor, the empty one included.
WidgetManager* createWidgetManager(const QString& type, SettingField* field,
                                   DependencyResolver* resolver);

#endif
