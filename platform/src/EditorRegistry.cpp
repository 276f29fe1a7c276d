// The editor registry: which editor class the designer creates for a property of a component,
// with each registration tagged by the module that made it so an unloaded package leaves none.
#include <vector>

#include "Dsgnintf.h"
#include "SysUtils.h"

namespace Dsgnintf {

namespace {

// Keeps a process-wide list of property editor registrations and picks the best one for a
// property. Registering appends an entry stamped with the module current at that moment, so the
// module must be set before its editors are registered; unregistering drops entries by that stamp.
// Creating an editor searches the list with the class of the first component, and falls back to a
// built-in editor chosen by the kind of the property type when nothing matches.
struct TRegistration {
  PTypeInfo PropertyType;
  TClass ComponentClass;     // nullptr: every class
  std::string PropertyName;  // empty: every name
  TPropertyEditorClass EditorClass;
  const void* Module;
};

// Kept in registration order, so that among equal matches the later one is found last.
std::vector<TRegistration>& Registrations() {
  // Built on the first call, so a registration made during static initialisation elsewhere still
  // finds a constructed list.
  static std::vector<TRegistration> registrations;
  return registrations;
}

const void*& RegisteringModule() {
  static const void* module = nullptr;
  return module;
}

// How far below the root a class stands; a registration for every class ranks below any class.
int ClassDepth(TClass classInfo) {
  // The root class has depth 0 and its direct child 1, so -1 ranks "every class" below even the
  // root.
  if (classInfo == nullptr) return -1;
  int depth = 0;
  for (TClass c = TypInfo::GetTypeData(classInfo)->ParentInfo; c != nullptr;
       c = TypInfo::GetTypeData(c)->ParentInfo) {
    ++depth;
  }
  return depth;
}

bool ClassMatches(const TRegistration& entry, TClass componentClass) {
  if (entry.ComponentClass == nullptr) return true;
  // Entries that pass name the component's class or one of its ancestors, so a greater depth means
  // a closer ancestor. Without a component class, only entries for every class match.
  return componentClass != nullptr && TypInfo::InheritsFrom(componentClass, entry.ComponentClass);
}

template <class E>
TPropertyEditorClass Editor(const char* name) {
  return EditorClassOf<E>(name);
}

}  // namespace

void RegisterPropertyEditor(PTypeInfo propertyType, TClass componentClass,
                            const std::string& propertyName, TPropertyEditorClass editorClass) {
  // This check comes first because the later messages read the type's name. All checks precede the
  // append, so a refused registration leaves the list unchanged.
  if (propertyType == nullptr) {
    throw SysUtils::EPropertyError("An editor can only be registered for a property type.");
  }
  if (editorClass == nullptr || editorClass->Create == nullptr) {
    throw SysUtils::EPropertyError(SysUtils::Format(
        "The editor registered for type %s cannot be created.", {propertyType->Name}));
  }
  if (componentClass != nullptr && componentClass->Kind != TypInfo::tkClass) {
    throw SysUtils::EPropertyError(
        SysUtils::Format("Editor %s is registered for %s, which is not a class.",
                         {std::string(editorClass->Name), componentClass->Name}));
  }
  // Duplicates are kept, not replaced: the later one wins while it is present, and the earlier one
  // takes effect again once the later one's module is unregistered.
  Registrations().push_back(
      {propertyType, componentClass, propertyName, editorClass, RegisteringModule()});
}

void SetRegisteringModule(const void* module) { RegisteringModule() = module; }

const void* GetRegisteringModule() { return RegisteringModule(); }

// Passing nullptr removes the entries that were registered while no module was set.
void UnregisterModuleEditors(const void* module) {
  std::erase_if(Registrations(),
                [module](const TRegistration& entry) { return entry.Module == module; });
}

std::size_t RegisteredEditorCount() { return Registrations().size(); }

TPropertyEditorClass FindPropertyEditor(PPropInfo prop, TClass componentClass) {
  if (prop == nullptr) return nullptr;
  const TRegistration* best = nullptr;
  bool bestNamed = false;
  int bestDepth = 0;
  for (const TRegistration& entry : Registrations()) {
    // Identity of the record, so a named subrange or Int64 is not covered by Integer.
    if (entry.PropertyType != prop->PropType) continue;
    const bool named = !entry.PropertyName.empty();
    if (named && !SysUtils::SameText(entry.PropertyName, prop->Name)) continue;
    if (!ClassMatches(entry, componentClass)) continue;
    const int depth = ClassDepth(entry.ComponentClass);
    // ">=" on equal rank lets the later registration win.
    if (best == nullptr || named > bestNamed || (named == bestNamed && depth >= bestDepth)) {
      best = &entry;
      bestNamed = named;
      bestDepth = depth;
    }
  }
  return best != nullptr ? best->EditorClass : nullptr;
}

TPropertyEditorClass DefaultPropertyEditor(PTypeInfo propertyType) {
  // A null type is treated as tkUnknown and so gets the read-only editor, as does any kind without
  // a case; the result is thus usable without a null check.
  switch (propertyType != nullptr ? propertyType->Kind : TypInfo::tkUnknown) {
    case TypInfo::tkInteger:
      return Editor<TIntegerProperty>("TIntegerProperty");
    case TypInfo::tkChar:
    case TypInfo::tkWChar:
      return Editor<TCharProperty>("TCharProperty");
    case TypInfo::tkEnumeration:
      return Editor<TEnumProperty>("TEnumProperty");
    case TypInfo::tkFloat:
      return Editor<TFloatProperty>("TFloatProperty");
    case TypInfo::tkString:
    case TypInfo::tkLString:
    case TypInfo::tkWString:
      return Editor<TStringProperty>("TStringProperty");
    case TypInfo::tkSet:
      return Editor<TSetProperty>("TSetProperty");
    case TypInfo::tkClass:
      return Editor<TClassProperty>("TClassProperty");
    case TypInfo::tkMethod:
      return Editor<TMethodProperty>("TMethodProperty");
    case TypInfo::tkInt64:
      return Editor<TInt64Property>("TInt64Property");
    default:
      return Editor<TReadOnlyProperty>("TReadOnlyProperty");
  }
}

TPropertyEditor* CreatePropertyEditor(const TComponentList& components, PPropInfo prop) {
  if (prop == nullptr) {
    throw SysUtils::EPropertyError("A property editor needs the property it edits.");
  }
  if (components.empty() || components[0] == nullptr) {
    throw SysUtils::EPropertyError(SysUtils::Format(
        "The editor of property '%s' needs at least one component.", {prop->Name}));
  }
  // Only the first component's class steers the choice, even when several are edited together.
  TPropertyEditorClass editorClass = FindPropertyEditor(prop, TypInfo::ClassInfo(components[0]));
  if (editorClass == nullptr) editorClass = DefaultPropertyEditor(prop->PropType);
  return editorClass->Create(components, prop);
}

}  // namespace Dsgnintf
