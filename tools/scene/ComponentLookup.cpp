/*
 * Finds a component the owner directly owns by its exact Name, scanning in order so that the first
 * of two duplicate names wins. It throws TScriptError quoting the name when nothing matches.
 */
#include "tools/scene/ComponentLookup.h"

#include <string>

#include "lesson/ScriptError.h"
#include "lesson/ScriptValues.h"
#include "ui/controls/Component.h"

TComponent& NamedComponent(const TComponent& owner, std::string_view name) {
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* component = owner.Components(i);
        if (component->Name == name) return *component;
    }
    throw TScriptError("unknown component " + Quoted(name));
}
