// Binary (MS-NRBF) stream reader for the save records: a bounded, allow-listed subset of the format.
#include "platform/records/NrbfReader.h"

#include "platform/records/NrbfRecordType.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace pelmora {
namespace {

// A class member needs at least a one-byte name prefix and a one-byte type tag.
constexpr size_t kMinMemberBytes = 2;

class StreamReader {
  public:
    // Both arguments are held by view or reference, so the bytes and the options must outlive the
    // reader.
    StreamReader(std::span<const uint8_t> bytes, const NrbfReadOptions& options)
        : bytes_(bytes), options_(options) {}

    // Meant to be called once per reader, since success moves the graph out and the position is
    // not rewound.
    RecordResult<NrbfGraph> Run() {
        if (bytes_.size() > options_.maxInputBytes) {
            return RecordResult<NrbfGraph>::Failure("record stream of " + std::to_string(bytes_.size()) +
                                                    " bytes is larger than the limit of " +
                                                    std::to_string(options_.maxInputBytes));
        }
        // The order matters: Records needs nothing but a position past the header, while Resolve
        // needs the root id from Header and the complete object table from Records.
        // Short-circuiting keeps a later pass from running on a half-read stream.
        if (Header() && Records() && Resolve()) return RecordResult<NrbfGraph>::Success(std::move(graph_));
        return RecordResult<NrbfGraph>::Failure(error_);
    }

  private:
    // Keeps only the first message, so an outer caller that fails in turn cannot hide the original
    // cause. It returns false so that checks can be written as `condition || Fail(...)`. The
    // position reported is where reading had got to, which is after any field that was read and
    // then rejected.
    bool Fail(std::string_view what) {
        if (error_.empty()) error_ = std::string(what) + " (at byte " + std::to_string(pos_) + ")";
        return false;
    }
    // Cannot wrap below zero, because the position advances only after Need has confirmed that the
    // bytes are there.
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool Need(size_t count) {
        return count <= Remaining() || Fail("record stream ends early (truncated or damaged)");
    }
    bool Byte(uint8_t& out) {
        if (!Need(1)) return false;
        out = bytes_[pos_++];
        return true;
    }
    bool Int32(int32_t& out) {
        if (!Need(4)) return false;
        uint32_t bits = 0;
        // Assembles the value low byte first whatever the host byte order: 2C 01 00 00 gives 0x2C
        // + 0x01 * 256 = 300. The unsigned type keeps the shift into the top bit well defined.
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes_[pos_ + i]) << (8 * i);
        pos_ += 4;
        out = static_cast<int32_t>(bits);
        return true;
    }
    // A count that is not negative and leaves at least `minBytesEach` bytes per entry in the stream.
    bool Count(int32_t& out, size_t minBytesEach) {
        if (!Int32(out)) return false;
        if (out < 0) return Fail("negative count");
        // Dividing the remaining bytes avoids the overflow that multiplying the count could cause.
        // With 11 bytes left and 2 per entry, 5 entries pass and 6 are refused.
        return static_cast<size_t>(out) <= Remaining() / minBytesEach || Fail("count larger than the stream");
    }
    bool String(std::string& out);
    bool Header();
    bool Records();
    bool Library();
    bool ObjectRecord(NrbfRecordType type, int depth, int32_t& id);
    bool ClassWithLayout(bool system, int depth, int32_t& id);
    bool ClassWithId(int depth, int32_t& id);
    bool MemberTypes(NrbfClass& layout);
    bool TypeDetail(NrbfTypeInfo& type);
    bool LibraryIndex(int& out);
    bool ClassValues(uint32_t index, int depth);
    bool ObjectValue(int depth, NrbfValue& out, int32_t* nullRun);
    bool BinaryArray(int depth, int32_t& id);
    bool ArraySingleObject(int depth, int32_t& id);
    bool ArrayItems(uint32_t index, int depth);
    bool AddObject(int32_t id, NrbfObject object, uint32_t& index);
    bool ResolveValue(NrbfValue& value);
    bool Resolve();

    std::span<const uint8_t> bytes_;
    const NrbfReadOptions& options_;
    // Offset of the next unread byte, never beyond the end of the input.
    size_t pos_ = 0;
    std::string error_;
    NrbfGraph graph_;
    int32_t rootId_ = 0;
    // Wire id to index in the graph's object table. It is filled by AddObject and read by Resolve,
    // once every object is known.
    std::unordered_map<int32_t, uint32_t> objectById_;
    std::unordered_map<int32_t, int> libraryById_;
    // Wire id of the object that carried a full class layout, mapped to the index of that class.
    // Later ClassWithId records name their layout by that object id.
    std::unordered_map<int32_t, int> layoutById_;
};

// Length prefix: 7 bits per byte, low bits first, at most five bytes for a non-negative Int32.
bool StreamReader::String(std::string& out) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
        uint8_t part = 0;
        if (!Byte(part)) return false;
        // The fifth byte may add only bits 28 to 30, which caps the length at 2^31 - 1. A set
        // continuation bit also makes the byte larger than 0x07, so this test ends the loop at
        // five bytes as well.
        if (shift == 28 && part > 0x07) return Fail("string length prefix out of range");
        length |= static_cast<uint32_t>(part & 0x7f) << shift;
        if ((part & 0x80) == 0) break;
    }
    // Checked before the assignment, so a false length fails here instead of reserving memory for
    // text that is not there.
    if (!Need(length)) return false;
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return true;
}

// The root id is only stored here, because the object it names comes later in the stream; Resolve
// looks it up. The header id is read to move past it and is not checked.
bool StreamReader::Header() {
    uint8_t type = 0;
    int32_t headerId = 0, major = 0, minor = 0;
    if (!Byte(type)) return false;
    if (type != static_cast<uint8_t>(NrbfRecordType::SerializedStreamHeader)) {
        return Fail("not a binary record stream (no serialisation header)");
    }
    if (!Int32(rootId_) || !Int32(headerId) || !Int32(major) || !Int32(minor)) return false;
    return (major == 1 && minor == 0) || Fail("unsupported stream version");
}

// Top-level objects start at depth 0. Running out of bytes before the message end is a failure,
// and bytes after the message end are not looked at.
bool StreamReader::Records() {
    for (;;) {
        uint8_t tag = 0;
        if (!Byte(tag)) return false;
        auto type = static_cast<NrbfRecordType>(tag);
        if (type == NrbfRecordType::MessageEnd) return true;
        int32_t id = 0;
        if (type == NrbfRecordType::BinaryLibrary) {
            if (!Library()) return false;
        } else if (!ObjectRecord(type, 0, id)) {
            return false;
        }
    }
}

bool StreamReader::Library() {
    int32_t id = 0;
    std::string name;
    if (!Int32(id) || !String(name)) return false;
    // The library's index is the table size before the push, so the emplace must come before the
    // push_back below.
    if (!libraryById_.emplace(id, static_cast<int>(graph_.libraries.size())).second) {
        return Fail("library id used twice");
    }
    graph_.libraries.push_back(std::move(name));
    return true;
}

// Both Records and ObjectValue come through here, so the depth test covers every object, and an
// object at exactly maxNesting is still accepted. The id read from the record is handed back for
// the slot that holds the object.
bool StreamReader::ObjectRecord(NrbfRecordType type, int depth, int32_t& id) {
    if (depth > options_.maxNesting) return Fail("objects nested too deeply");
    switch (type) {
        case NrbfRecordType::ClassWithMembersAndTypes:
            return ClassWithLayout(false, depth, id);
        case NrbfRecordType::SystemClassWithMembersAndTypes:
            return ClassWithLayout(true, depth, id);
        case NrbfRecordType::ClassWithId:
            return ClassWithId(depth, id);
        case NrbfRecordType::BinaryArray:
            return BinaryArray(depth, id);
        case NrbfRecordType::ArraySingleObject:
            return ArraySingleObject(depth, id);
        default:
            return Fail("unsupported record type " + std::to_string(static_cast<int>(type)));
    }
}

// Reads the layout, registers it, and then reads the values of the object that introduced it. The
// class and the object are both in their tables before the values are read, because an object
// nested in those values may already use this layout through ClassWithId.
bool StreamReader::ClassWithLayout(bool system, int depth, int32_t& id) {
    NrbfClass layout;
    int32_t memberCount = 0;
    if (!Int32(id) || !String(layout.name)) return false;
    // An unset predicate refuses every class; calling an empty std::function would throw instead.
    // The test comes before the member list, so nothing is built for a refused name.
    if (!options_.isClassAllowed || !options_.isClassAllowed(layout.name)) {
        return Fail("class '" + layout.name + "' is not a save record class");
    }
    if (!Count(memberCount, kMinMemberBytes)) return false;
    layout.members.resize(static_cast<size_t>(memberCount));
    for (NrbfMember& member : layout.members) {
        if (!String(member.name)) return false;
    }
    if (!MemberTypes(layout)) return false;
    // System classes have no library field in the stream, so reading one here would swallow the
    // first bytes of their values.
    if (!system && !LibraryIndex(layout.library)) return false;
    int classIndex = static_cast<int>(graph_.classes.size());
    if (!layoutById_.emplace(id, classIndex).second) return Fail("object id used twice");
    graph_.classes.push_back(std::move(layout));
    NrbfObject object;
    object.classIndex = classIndex;
    uint32_t index = 0;
    return AddObject(id, std::move(object), index) && ClassValues(index, depth);
}

// The layout must have appeared earlier in the stream. Its name passed the allow-list when it was
// first read, so it is not tested again.
bool StreamReader::ClassWithId(int depth, int32_t& id) {
    int32_t layoutId = 0;
    if (!Int32(id) || !Int32(layoutId)) return false;
    auto layout = layoutById_.find(layoutId);
    if (layout == layoutById_.end()) return Fail("class record refers to an unknown class layout");
    NrbfObject object;
    object.classIndex = layout->second;
    uint32_t index = 0;
    return AddObject(id, std::move(object), index) && ClassValues(index, depth);
}

// All type tags come first, then the extra information of those that have any, in member order.
bool StreamReader::MemberTypes(NrbfClass& layout) {
    for (NrbfMember& member : layout.members) {
        uint8_t tag = 0;
        if (!Byte(tag)) return false;
        auto type = static_cast<NrbfBinaryType>(tag);
        if (type != NrbfBinaryType::Primitive && type != NrbfBinaryType::SystemClass &&
            type != NrbfBinaryType::Class && type != NrbfBinaryType::Object) {
            return Fail("unsupported type of member '" + member.name + "'");
        }
        member.type.binaryType = type;
    }
    // A second loop is needed because the details do not sit beside their tags. For an Int32
    // member followed by a Class member the bytes are both tags, then the primitive code, then the
    // class name and library id.
    for (NrbfMember& member : layout.members) {
        if (!TypeDetail(member.type)) return false;
    }
    return true;
}

bool StreamReader::TypeDetail(NrbfTypeInfo& type) {
    switch (type.binaryType) {
        case NrbfBinaryType::Primitive: {
            uint8_t primitive = 0;
            if (!Byte(primitive)) return false;
            return primitive == kNrbfPrimitiveInt32 ||
                   Fail("unsupported primitive type (only Int32 is read)");
        }
        case NrbfBinaryType::SystemClass:
            return String(type.className);
        case NrbfBinaryType::Class:
            return String(type.className) && LibraryIndex(type.library);
        // Callers have already rejected other tags, so only Object arrives here, and it carries no
        // further bytes.
        default:
            return true;
    }
}

// Turns a wire library id into an index in the graph's library table. Unlike object references,
// library references cannot point forward: the library record must already have been read.
bool StreamReader::LibraryIndex(int& out) {
    int32_t id = 0;
    if (!Int32(id)) return false;
    auto library = libraryById_.find(id);
    if (library == libraryById_.end()) return Fail("reference to a library the stream has not named");
    out = library->second;
    return true;
}

// Reads one value per member, in layout order. Int32 members are bare four-byte numbers without a
// record tag, so only the layout tells them apart from object slots; a wrong member type would
// shift everything after it.
bool StreamReader::ClassValues(uint32_t index, int depth) {
    const int classIndex = graph_.objects[index].classIndex;
    const size_t count = graph_.classes[classIndex].members.size();
    // Every value takes at least one byte.
    if (count > Remaining()) return Fail("record stream ends early (truncated or damaged)");
    graph_.objects[index].values.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        // Looked up each time: objects written in place may grow the class and object tables.
        NrbfValue value;
        if (graph_.classes[classIndex].members[i].type.binaryType == NrbfBinaryType::Primitive) {
            value.kind = NrbfValue::Kind::Int32;
            if (!Int32(value.number)) return false;
        } else if (!ObjectValue(depth, value, nullptr)) {
            return false;
        }
        graph_.objects[index].values.push_back(value);
    }
    return true;
}

// One object slot: a null, a reference, or an object written in place, optionally after library
// records. In arrays (`nullRun` given) the counted null forms are legal too and report their count.
bool StreamReader::ObjectValue(int depth, NrbfValue& out, int32_t* nullRun) {
    // Loops only for library records, which fill no slot themselves and may precede the record
    // that does.
    for (;;) {
        uint8_t tag = 0;
        if (!Byte(tag)) return false;
        auto type = static_cast<NrbfRecordType>(tag);
        out = NrbfValue::Null();
        // A lone null, a reference or an inline object each fill one slot; only the counted forms
        // below overwrite this.
        if (nullRun) *nullRun = 1;
        switch (type) {
            case NrbfRecordType::BinaryLibrary:
                if (!Library()) return false;
                continue;
            case NrbfRecordType::ObjectNull:
                return true;
            case NrbfRecordType::ObjectNullMultiple256: {
                uint8_t count = 0;
                if (!nullRun) return Fail("run of nulls outside an array");
                if (!Byte(count)) return false;
                *nullRun = count;
                return true;
            }
            case NrbfRecordType::ObjectNullMultiple:
                if (!nullRun) return Fail("run of nulls outside an array");
                return Int32(*nullRun) && (*nullRun >= 0 || Fail("negative run of nulls"));
            case NrbfRecordType::MemberReference: {
                int32_t id = 0;
                if (!Int32(id)) return false;
                out = NrbfValue::Object(static_cast<uint32_t>(id));  // wire id until Resolve()
                return true;
            }
            default: {
                int32_t id = 0;
                // The only place where depth grows, so nesting is counted per inline object and
                // not per reference.
                if (!ObjectRecord(type, depth + 1, id)) return false;
                // Stores the wire id although the object is already in the table, because Resolve
                // treats every object value as an id. An index stored here would be looked up as
                // an id and lead to the wrong object or to none.
                out = NrbfValue::Object(static_cast<uint32_t>(id));
                return true;
            }
        }
    }
}

bool StreamReader::BinaryArray(int depth, int32_t& id) {
    uint8_t shape = 0;
    int32_t rank = 0;
    NrbfObject array;
    array.kind = NrbfObject::Kind::Array;
    if (!Int32(id) || !Byte(shape) || !Int32(rank)) return false;
    // Tested before the length is read, since other shapes and ranks lay out the following fields
    // differently.
    if (shape != kNrbfArraySingle || rank != 1) return Fail("unsupported array shape");
    uint8_t tag = 0;
    if (!Int32(array.length) || !Byte(tag)) return false;
    if (array.length < 0) return Fail("negative array length");
    array.elementType.binaryType = static_cast<NrbfBinaryType>(tag);
    if (tag != static_cast<uint8_t>(NrbfBinaryType::Class) &&
        tag != static_cast<uint8_t>(NrbfBinaryType::SystemClass) &&
        tag != static_cast<uint8_t>(NrbfBinaryType::Object)) {
        return Fail("unsupported array element type");
    }
    uint32_t index = 0;
    return TypeDetail(array.elementType) && AddObject(id, std::move(array), index) &&
           ArrayItems(index, depth);
}

// The compact form of an array of Object: it has no shape, rank or element type on the wire, so
// the element type is filled in here to match what BinaryArray would give.
bool StreamReader::ArraySingleObject(int depth, int32_t& id) {
    NrbfObject array;
    array.kind = NrbfObject::Kind::Array;
    array.elementType.binaryType = NrbfBinaryType::Object;
    if (!Int32(id) || !Int32(array.length)) return false;
    if (array.length < 0) return Fail("negative array length");
    uint32_t index = 0;
    return AddObject(id, std::move(array), index) && ArrayItems(index, depth);
}

// Only non-null slots are stored, and each costs at least five stream bytes, so a huge declared length
// made of null runs allocates nothing.
bool StreamReader::ArrayItems(uint32_t index, int depth) {
    // Copied out because nested objects may grow the object table and move the array's entry. The
    // push below looks the array up again for the same reason.
    const int32_t length = graph_.objects[index].length;
    for (int32_t slot = 0; slot < length;) {
        NrbfValue value;
        int32_t run = 0;
        if (!ObjectValue(depth, value, &run)) return false;
        if (value.kind == NrbfValue::Kind::Object) {
            // Slots are visited upwards, so the items end up in ascending index order, which
            // NrbfWriter asserts when it writes them.
            graph_.objects[index].items.push_back({slot, value});
            ++slot;
        } else if (run > length - slot) {
            return Fail("run of nulls longer than the array");
        } else {
            slot += run;
        }
    }
    return true;
}

// Callers add an object before reading its contents, so a parent has a lower index than the
// objects written inside it, and contents can refer back to their own container. Growing the table
// here invalidates references into it.
bool StreamReader::AddObject(int32_t id, NrbfObject object, uint32_t& index) {
    if (id == 0) return Fail("object id 0");
    index = static_cast<uint32_t>(graph_.objects.size());
    if (!objectById_.emplace(id, index).second) return Fail("object id used twice");
    graph_.objects.push_back(std::move(object));
    return true;
}

bool StreamReader::ResolveValue(NrbfValue& value) {
    if (value.kind != NrbfValue::Kind::Object) return true;
    auto object = objectById_.find(static_cast<int32_t>(value.object));
    if (object == objectById_.end()) return Fail("reference to an object the stream never defines");
    // Replaces the wire id with the table index in the same field, so each value may be resolved
    // only once. The cast above restores negative ids, which were stored as unsigned.
    value.object = object->second;
    return true;
}

// Runs after the whole stream has been read because references may point forward or form cycles.
// Objects that the root does not reach stay in the graph and must resolve too.
bool StreamReader::Resolve() {
    auto root = objectById_.find(rootId_);
    if (root == objectById_.end()) return Fail("the root object is missing");
    graph_.root = root->second;
    for (NrbfObject& object : graph_.objects) {
        for (NrbfValue& value : object.values) {
            if (!ResolveValue(value)) return false;
        }
        for (NrbfArrayItem& item : object.items) {
            if (!ResolveValue(item.value)) return false;
        }
    }
    return true;
}

}  // namespace

RecordResult<NrbfGraph> NrbfReader::Read(std::span<const uint8_t> bytes, const NrbfReadOptions& options) {
    return StreamReader(bytes, options).Run();
}

}  // namespace pelmora
