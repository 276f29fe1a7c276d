// Unit Dsgnintf: the designer's property editors, the selection they edit and the registry that
// picks an editor for each property.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes.h"
#include "System.h"
#include "TypInfo.h"

namespace Dsgnintf {

using System::Extended;
using System::Int64;
using System::Longint;
using TypInfo::PPropInfo;
using TypInfo::PTypeInfo;
using TypInfo::TClass;

enum TPropertyAttribute : unsigned {
  paValueList = 1u << 0,
  paSubProperties = 1u << 1,
  paDialog = 1u << 2,
  paMultiSelect = 1u << 3,
  paAutoUpdate = 1u << 4,
  paSortList = 1u << 5,
  paReadOnly = 1u << 6,
  paRevertable = 1u << 7,
};
using TPropertyAttributes = unsigned;

// The components an editor works on: all selected, all carrying the edited published property.
using TComponentList = std::vector<Classes::TPersistent*>;

class TPropertyEditor;
using TGetPropEditProc = std::function<void(TPropertyEditor* editor)>;
using TGetStrProc = std::function<void(const std::string& value)>;

// An editor class is what the designer instantiates for a property: its name and a factory.
struct TPropertyEditorClassRec {
  const char* Name;
  TPropertyEditor* (*Create)(const TComponentList& components, PPropInfo prop);
};
using TPropertyEditorClass = const TPropertyEditorClassRec*;

// The editor of one property over a selection. The virtual operations keep the designer's slot
// order; the value helpers read the first component and store into every selected one.
class TPropertyEditor : public Classes::TObject {
 public:
  // Raises EPropertyError for an empty selection or a missing property.
  TPropertyEditor(const TComponentList& components, PPropInfo prop);
  ~TPropertyEditor() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();

  // Defaults: AllEqual holds for a single component only; AutoFill is true; Edit steps to the next
  // of GetValues for a value list and does nothing otherwise; GetAttributes is paMultiSelect and
  // paRevertable, plus paReadOnly for a property without a setter; GetEditLimit is 255; GetValue
  // is "(unknown)"; SetValue raises EPropertyError, as the generic editor cannot parse text.

  virtual void Activate();
  virtual bool AllEqual();
  virtual bool AutoFill();
  virtual void Edit();
  virtual TPropertyAttributes GetAttributes();
  virtual int GetEditLimit();
  virtual std::string GetName();
  virtual void GetProperties(const TGetPropEditProc& proc);
  virtual std::string GetValue();
  virtual void GetValues(const TGetStrProc& proc);
  virtual void Initialize();
  virtual void SetValue(const std::string& value);

  Classes::TPersistent* GetComponent(int index) const;
  int PropCount() const;
  PPropInfo GetPropInfo() const;
  PTypeInfo GetPropType() const;

  // Getters read the first selected component, or the one at `index`.
  Longint GetOrdValue() const;
  Longint GetOrdValueAt(int index) const;
  Int64 GetInt64Value() const;
  Int64 GetInt64ValueAt(int index) const;
  Extended GetFloatValue() const;
  Extended GetFloatValueAt(int index) const;
  std::string GetStrValue() const;
  std::string GetStrValueAt(int index) const;

  // Setters store into every selected component. If one store fails, the components already
  // stored get their old values back before the error passes on: an edit never lands half-way.
  void SetOrdValue(Longint value);
  void SetInt64Value(Int64 value);
  // A Single or Double property whose range cannot hold the value raises EOverflow, storing
  // nothing.
  void SetFloatValue(const Extended& value);
  void SetStrValue(const std::string& value);

 protected:
  TComponentList FComponents;
  PPropInfo FPropInfo;
};

// Ordinal properties: equal when every component holds the same ordinal.
class TOrdinalProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  ~TOrdinalProperty() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();
  bool AllEqual() override;
  // Long enough for any 32-bit number, with room for a short expression around it: 63.
  int GetEditLimit() override;
};

// Integer properties: shows the stored integer (a Cardinal unsigned); accepts a plain integer
// within the type's bounds, else raises ERangeError ("Value must be between 0 and 255.").
class TIntegerProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  ~TIntegerProperty() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// Float properties: shows the stored value with the digits its type carries; accepts a plain
// number. The edit limit is the generic 255.
class TFloatProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  ~TFloatProperty() override;
  const TypInfo::TTypeInfo* ClassInfo() const override;
  static const TypInfo::TTypeInfo* StaticClassInfo();
  bool AllEqual() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// The editor class record of a C++ editor class.
template <class E>
TPropertyEditorClass EditorClassOf(const char* name) {
  static const TPropertyEditorClassRec rec{
      name, [](const TComponentList& c, PPropInfo p) -> TPropertyEditor* { return new E(c, p); }};
  return &rec;
}

// ---- Registry ----------------------------------------------------------------------------------

// Registers `editorClass` for properties whose type record is `propertyType` (identity), on
// `componentClass` and its descendants (nullptr: every class), named `propertyName` (empty: any
// name). The registration is tagged with the module that is registering, if any.
void RegisterPropertyEditor(PTypeInfo propertyType, TClass componentClass,
                            const std::string& propertyName, TPropertyEditorClass editorClass);

// The module whose registrations are being made (set by package loading around Register).
void SetRegisteringModule(const void* module);
const void* GetRegisteringModule();
// Drops every registration that `module` made.
void UnregisterModuleEditors(const void* module);
// How many registrations there are (for a host's diagnostics).
std::size_t RegisteredEditorCount();

// The best registered editor for the property on that class: the type record must match; a
// registration for the property's own name beats one for any name; a more derived class beats an
// ancestor; of equals the later wins.
// nullptr when nothing is registered for it.
TPropertyEditorClass FindPropertyEditor(PPropInfo prop, TClass componentClass);
// The editor the designer uses when nothing is registered: one per type kind.
TPropertyEditorClass DefaultPropertyEditor(PTypeInfo propertyType);
// Creates the editor for a property of a selection (registered or default). The caller owns it.
TPropertyEditor* CreatePropertyEditor(const TComponentList& components, PPropInfo prop);

// ---- Default editors, one per type kind ---------------------------------------------------------

// Enumerations: shows the value's name; offers every name; accepts a name of the type.
class TEnumProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  ~TEnumProperty() override;
  TPropertyAttributes GetAttributes() override;
  std::string GetValue() override;
  void GetValues(const TGetStrProc& proc) override;
  void SetValue(const std::string& value) override;
};

// Sets: shows and accepts the bracketed list of element names, "[akLeft,akTop]".
class TSetProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  ~TSetProperty() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// Characters: a printable character shows as itself, any other as "#" and its code; accepts one
// character or "#" and a code within the type's bounds.
class TCharProperty : public TOrdinalProperty {
 public:
  using TOrdinalProperty::TOrdinalProperty;
  ~TCharProperty() override;
  int GetEditLimit() override;  // 7: "#65535"
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// Strings of every kind. A short string's cell holds no more than the string can.
class TStringProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  ~TStringProperty() override;
  bool AllEqual() override;
  int GetEditLimit() override;
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// Object references: shows "(TFont)" and opens the referenced object's published properties as
// sub-properties. The object itself is chosen in code, not typed.
class TClassProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  ~TClassProperty() override;
  TPropertyAttributes GetAttributes() override;  // paMultiSelect, paSubProperties, paReadOnly
  // One editor per published property of the referenced objects; `proc` takes ownership of each.
  // Nothing when a selected component references no object.
  void GetProperties(const TGetPropEditProc& proc) override;
  std::string GetValue() override;
};

// Event handlers: shows the handler's name; accepts an identifier, or an empty text to clear it.
class TMethodProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  ~TMethodProperty() override;
  bool AllEqual() override;
  int GetEditLimit() override;  // 63
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// 64-bit integers: shows the integer; accepts a plain integer within the type's bounds.
class TInt64Property : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  ~TInt64Property() override;
  bool AllEqual() override;
  int GetEditLimit() override;  // 63
  std::string GetValue() override;
  void SetValue(const std::string& value) override;
};

// Kinds that cannot be edited as text (variants, arrays, records, interfaces): shown read-only.
class TReadOnlyProperty : public TPropertyEditor {
 public:
  using TPropertyEditor::TPropertyEditor;
  ~TReadOnlyProperty() override;
  TPropertyAttributes GetAttributes() override;  // paReadOnly
};

}  // namespace Dsgnintf
