#pragma once

#include <any>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/math/Quat.h"
#include "core/scene/Refs.h"
#include "core/templates/ReadContext.h"
#include "core/templates/TemplateRef.h"

namespace gv {

/// One authored field of a record or component T: its name in the JSON, how it is read, and, for
/// node and component references, how a template copy remaps it. Made by the Field functions below
/// from a name and a member pointer; the member's type picks the reading.
template <typename T>
struct FieldEntry {
  std::string_view name;
  std::function<void(const nlohmann::json& object, T& target, ReadContext& ctx)> read;
  std::function<void(T& target, RefVisitor& visitor)> visitRefs;  ///< empty for fields without references
  std::any member;                                                ///< the member pointer, for lookups by member
};

/// The authored fields of T, declared once next to it as `static const FieldTable<T>& Fields()`. The
/// component registry reads a component with it, ComponentOf remaps the component's references with
/// it, and the authoring tools look field names up in it, so a field is named in one place only.
template <typename T>
class FieldTable {
 public:
  FieldTable(std::initializer_list<FieldEntry<T>> entries) : entries_(entries) {}

  /// Reads every field present in object into target; absent and malformed fields keep their value.
  void Read(const nlohmann::json& object, T& target, ReadContext& ctx) const {
    for (const FieldEntry<T>& entry : entries_) entry.read(object, target, ctx);
  }
  void VisitRefs(T& target, RefVisitor& visitor) const {
    for (const FieldEntry<T>& entry : entries_) {
      if (entry.visitRefs) entry.visitRefs(target, visitor);
    }
  }
  /// The authored name of a member; empty when the table does not list it.
  template <typename M>
  std::string_view NameOf(M T::*member) const {
    for (const FieldEntry<T>& entry : entries_) {
      const auto* held = std::any_cast<M T::*>(&entry.member);
      if (held != nullptr && *held == member) return entry.name;
    }
    return {};
  }

 private:
  std::vector<FieldEntry<T>> entries_;
};

namespace field_kinds {

template <typename M>
struct IsCompRef : std::false_type {};
template <typename U>
struct IsCompRef<CompRef<U>> : std::true_type {};

template <typename M>
struct IsCompRefList : std::false_type {};
template <typename U>
struct IsCompRefList<std::vector<CompRef<U>>> : std::true_type {};

/// A plain record with its own field table, read from a list of objects.
template <typename M>
concept Record = requires { M::Fields(); };

template <typename M>
struct IsRecordList : std::false_type {};
template <Record E>
struct IsRecordList<std::vector<E>> : std::true_type {};

template <typename M>
void Read(const nlohmann::json& object, std::string_view name, M& out, ReadContext& ctx) {
  if constexpr (std::is_same_v<M, NodeRef>) {
    ctx.ReadNodeRef(object, name, out);
  } else if constexpr (std::is_same_v<M, std::vector<NodeRef>>) {
    ctx.ReadNodeRefs(object, name, out);
  } else if constexpr (IsCompRef<M>::value) {
    ctx.ReadComponentRef(object, name, out);
  } else if constexpr (IsCompRefList<M>::value) {
    ctx.ReadComponentRefs(object, name, out);
  } else if constexpr (std::is_same_v<M, TemplateRef>) {
    ctx.ReadTemplate(object, name, out);
  } else if constexpr (std::is_same_v<M, std::vector<TemplateRef>>) {
    ctx.ReadTemplates(object, name, out);
  } else if constexpr (std::is_same_v<M, Quat>) {
    ctx.ReadEuler(object, name, out);
  } else if constexpr (IsRecordList<M>::value) {
    using Element = typename M::value_type;
    ctx.ReadRecords(object, name, out,
                    [&ctx](const nlohmann::json& e, Element& record) { Element::Fields().Read(e, record, ctx); });
  } else {
    static_assert(!std::is_enum_v<M>, "an enumeration field needs its names");
    ctx.Read(object, name, out);
  }
}

/// How a member's references are remapped when a template is copied; nothing for other kinds.
template <typename T, typename M>
std::function<void(T&, RefVisitor&)> RefVisit(M T::*member) {
  if constexpr (std::is_same_v<M, NodeRef> || std::is_same_v<M, std::vector<NodeRef>> || IsCompRef<M>::value ||
                IsCompRefList<M>::value) {
    return [member](T& target, RefVisitor& visitor) { visitor.Visit(target.*member); };
  } else if constexpr (IsRecordList<M>::value) {
    return [member](T& target, RefVisitor& visitor) {
      for (auto& record : target.*member) M::value_type::Fields().VisitRefs(record, visitor);
    };
  } else {
    return {};
  }
}

}  // namespace field_kinds

/// A field read by its type: numbers, bools, texts, vectors, colours and lists of them, Euler
/// angles (a Quat), node and component references and their lists, templates and their lists,
/// and lists of records with a table. Layer masks and other formats of their own take a reader.
template <typename T, typename M>
FieldEntry<T> Field(std::string_view name, M T::*member) {
  return {name,
          [name, member](const nlohmann::json& object, T& target, ReadContext& ctx) {
            field_kinds::Read(object, name, target.*member, ctx);
          },
          field_kinds::RefVisit(member), member};
}

/// A tuned number (or vector, or list of numbers), clamped into range with a log line.
template <typename T, typename M>
FieldEntry<T> Field(std::string_view name, M T::*member, Range range) {
  return {name,
          [name, member, range](const nlohmann::json& object, T& target, ReadContext& ctx) {
            ctx.Read(object, name, target.*member, range);
          },
          {}, member};
}

/// An enumeration, written as one of names (index = value) or as its number.
template <typename T, typename E>
  requires std::is_enum_v<E>
FieldEntry<T> Field(std::string_view name, E T::*member, std::vector<std::string_view> names) {
  return {name,
          [name, member, names = std::move(names)](const nlohmann::json& object, T& target, ReadContext& ctx) {
            ctx.ReadEnum(object, name, target.*member, names);
          },
          {}, member};
}

/// A field in a format of its own: read(object, name, member, ctx) does the reading and the logging.
template <typename T, typename M, typename Reader>
  requires std::is_invocable_v<Reader, const nlohmann::json&, std::string_view, M&, ReadContext&>
FieldEntry<T> Field(std::string_view name, M T::*member, Reader read) {
  return {name,
          [name, member, read](const nlohmann::json& object, T& target, ReadContext& ctx) {
            read(object, name, target.*member, ctx);
          },
          field_kinds::RefVisit(member), member};
}

/// A record member whose fields are written on the owner's own object rather than nested under a
/// name (a component's settings block); read and remapped with the record's table.
template <typename T, typename M>
FieldEntry<T> Field(M T::*member, const FieldTable<M>& fields) {
  return {{},
          [member, &fields](const nlohmann::json& object, T& target, ReadContext& ctx) {
            fields.Read(object, target.*member, ctx);
          },
          [member, &fields](T& target, RefVisitor& visitor) { fields.VisitRefs(target.*member, visitor); }, member};
}

}  // namespace gv
