// The object graph of a binary (MS-NRBF) record stream: libraries, class layouts, objects and their values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// How a member's type is described on the wire (BinaryTypeEnumeration).
enum class NrbfBinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

/// The one primitive the save records use (PrimitiveTypeEnumeration value of Int32).
inline constexpr uint8_t kNrbfPrimitiveInt32 = 8;

/// Type of a class member or of an array's elements. Primitive always means Int32 here.
struct NrbfTypeInfo {
    NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
    std::string className;  ///< SystemClass and Class: the type's full name.
    int library = -1;       ///< Class: index into NrbfGraph::libraries.
};

struct NrbfMember {
    std::string name;
    NrbfTypeInfo type;
};

/// A class layout: name, declaring library (-1 for a system class) and members in stream order.
struct NrbfClass {
    std::string name;
    int library = -1;
    std::vector<NrbfMember> members;
};

/// One member value or array element: null, an Int32, or a reference to another object of the graph.
struct NrbfValue {
    enum class Kind : uint8_t { Null, Int32, Object };
    Kind kind = Kind::Null;
    int32_t number = 0;   ///< Int32 value.
    uint32_t object = 0;  ///< Object: index into NrbfGraph::objects.

    static NrbfValue Null() { return {}; }
    static NrbfValue Int32(int32_t value) { return {Kind::Int32, value, 0}; }
    static NrbfValue Object(uint32_t index) { return {Kind::Object, 0, index}; }
};

/// A non-null array slot; arrays keep only these, in increasing index order, so runs of nulls cost nothing.
struct NrbfArrayItem {
    int32_t index = 0;
    NrbfValue value;
};

/// A class instance (values in member order) or a single-dimensional array of objects.
struct NrbfObject {
    enum class Kind : uint8_t { Class, Array };
    Kind kind = Kind::Class;
    int classIndex = -1;               ///< Class: index into NrbfGraph::classes.
    std::vector<NrbfValue> values;     ///< Class: one per member.
    NrbfTypeInfo elementType;          ///< Array: Class, SystemClass or Object.
    int32_t length = 0;                ///< Array: number of slots.
    std::vector<NrbfArrayItem> items;  ///< Array: the non-null slots.
};

/// A whole record stream. References are indices into `objects`; the writer assigns the wire ids.
struct NrbfGraph {
    std::vector<std::string> libraries;
    std::vector<NrbfClass> classes;
    std::vector<NrbfObject> objects;
    uint32_t root = 0;

    /// The class layout of a class object.
    const NrbfClass& ClassOf(const NrbfObject& object) const { return classes[object.classIndex]; }
    /// The value of the named member of a class object, or nullptr when the class has no such member.
    const NrbfValue* Member(const NrbfObject& object, std::string_view name) const;
    /// The value in slot `index` of an array object (null for empty slots and indices out of range).
    NrbfValue Element(const NrbfObject& array, int32_t index) const;
};

}  // namespace pelmora
