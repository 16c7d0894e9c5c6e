// Binary (MS-NRBF) stream writer for the save records.
#include "platform/records/NrbfWriter.h"

#include "platform/records/NrbfRecordType.h"

#include <cassert>
#include <deque>
#include <string_view>

namespace pelmora {
namespace {

class StreamWriter {
  public:
    StreamWriter(const NrbfGraph& graph, std::vector<uint8_t>& out)
        : graph_(graph),
          out_(out),
          objectIds_(graph.objects.size(), 0),
          libraryIds_(graph.libraries.size(), 0),
          layoutIds_(graph.classes.size(), 0) {}

    void Run() {
        out_.clear();
        assert(graph_.root < graph_.objects.size() && "NrbfWriter: root is not an object of the graph");
        Record(NrbfRecordType::SerializedStreamHeader);
        // Gives the root id 1 and puts it in the queue, which is what starts the loop below.
        Int32(IdOf(graph_.root));
        Int32(-1);  // header id, always -1
        Int32(1);   // major version
        Int32(0);   // minor version
        while (!queue_.empty()) {
            uint32_t index = queue_.front();
            queue_.pop_front();
            const NrbfObject& object = graph_.objects[index];
            if (object.kind == NrbfObject::Kind::Class) {
                ClassObject(index, object);
            } else {
                ArrayObject(index, object);
            }
        }
        Record(NrbfRecordType::MessageEnd);
    }

  private:
    void Byte(uint8_t value) { out_.push_back(value); }
    void Record(NrbfRecordType type) { Byte(static_cast<uint8_t>(type)); }
    void Int32(int32_t value) {
        uint32_t bits = static_cast<uint32_t>(value);
        for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    }
    // Length prefix: 7 bits per byte, low bits first, high bit set while more follow.
    void String(std::string_view text) {
        uint32_t length = static_cast<uint32_t>(text.size());
        while (length >= 0x80) {
            // The narrowing cast keeps the low seven bits plus the continuation bit. A length of
            // 300 is written as AC, then 300 >> 7 = 2 as 02.
            Byte(static_cast<uint8_t>(length | 0x80));
            length >>= 7;
        }
        Byte(static_cast<uint8_t>(length));
        out_.insert(out_.end(), text.begin(), text.end());
    }

    // Objects get their id when first met, which is also when they join the queue.
    int32_t IdOf(uint32_t index) {
        assert(index < objectIds_.size() && "NrbfWriter: reference to an object outside the graph");
        // Zero means not met yet, which works because ids start at 1. Queueing only in this branch
        // keeps an object that is referenced twice, or that refers to itself, from being written
        // twice.
        if (objectIds_[index] == 0) {
            objectIds_[index] = nextId_++;
            queue_.push_back(index);
        }
        return objectIds_[index];
    }

    // Only looks the id up, so AnnounceLibrary must have run for this library first; before that
    // the entry is still 0.
    int32_t LibraryId(int library) {
        assert(library >= 0 && static_cast<size_t>(library) < libraryIds_.size() &&
               "NrbfWriter: bad library");
        return libraryIds_[library];
    }

    void AnnounceLibrary(int library) {
        // A negative index means that there is no library, as for system classes. A library
        // already announced is skipped, so callers may call this for every member without
        // checking.
        if (library < 0 || libraryIds_[library] != 0) return;
        libraryIds_[library] = nextId_++;
        Record(NrbfRecordType::BinaryLibrary);
        Int32(libraryIds_[library]);
        String(graph_.libraries[library]);
    }

    void TypeTag(const NrbfTypeInfo& type) { Byte(static_cast<uint8_t>(type.binaryType)); }
    // Must write exactly the extra bytes that belong to each tag, since a reader finds the next
    // field only by knowing their size. Object has none and falls to the default.
    void TypeDetail(const NrbfTypeInfo& type) {
        switch (type.binaryType) {
            case NrbfBinaryType::Primitive:
                Byte(kNrbfPrimitiveInt32);
                break;
            case NrbfBinaryType::SystemClass:
                String(type.className);
                break;
            case NrbfBinaryType::Class:
                String(type.className);
                Int32(LibraryId(type.library));
                break;
            default:
                break;
        }
    }

    void ClassObject(uint32_t index, const NrbfObject& object) {
        const NrbfClass& layout = graph_.ClassOf(object);
        assert(object.values.size() == layout.members.size() && "NrbfWriter: one value per member");
        int32_t id = objectIds_[index];
        // A reference, so the assignment after ClassLayout updates the table. The layout takes the
        // id of the first object of its class: if that object has id 4, later ones write
        // ClassWithId, their own id and then 4.
        int32_t& layoutId = layoutIds_[object.classIndex];
        if (layoutId != 0) {
            Record(NrbfRecordType::ClassWithId);
            Int32(id);
            Int32(layoutId);
        } else {
            ClassLayout(id, layout);
            layoutId = id;
        }
        for (size_t i = 0; i < object.values.size(); ++i) {
            const NrbfValue& value = object.values[i];
            assert((value.kind == NrbfValue::Kind::Int32) ==
                       (layout.members[i].type.binaryType == NrbfBinaryType::Primitive) &&
                   "NrbfWriter: value does not match its member type");
            Value(value);
        }
    }

    // Library records come first because they cannot stand inside the class record that follows.
    // The class's own library goes before those of its members, which fixes their ids.
    void ClassLayout(int32_t id, const NrbfClass& layout) {
        AnnounceLibrary(layout.library);
        for (const NrbfMember& member : layout.members) AnnounceLibrary(member.type.library);
        bool system = layout.library < 0;
        Record(system ? NrbfRecordType::SystemClassWithMembersAndTypes
                      : NrbfRecordType::ClassWithMembersAndTypes);
        Int32(id);
        String(layout.name);
        Int32(static_cast<int32_t>(layout.members.size()));
        // Three separate passes, because the format groups all names, then all type tags, then all
        // type details, instead of keeping each member together.
        for (const NrbfMember& member : layout.members) String(member.name);
        for (const NrbfMember& member : layout.members) TypeTag(member.type);
        for (const NrbfMember& member : layout.members) TypeDetail(member.type);
        if (!system) Int32(LibraryId(layout.library));
    }

    void Value(const NrbfValue& value) {
        switch (value.kind) {
            case NrbfValue::Kind::Int32:
                Int32(value.number);
                break;
            case NrbfValue::Kind::Null:
                Record(NrbfRecordType::ObjectNull);
                break;
            case NrbfValue::Kind::Object: {
                // May give the target its id and queue it, but writes nothing. The target's own
                // record follows later, so these references usually point forward in the stream.
                int32_t id = IdOf(value.object);
                Record(NrbfRecordType::MemberReference);
                Int32(id);
                break;
            }
        }
    }

    void ArrayObject(uint32_t index, const NrbfObject& array) {
        assert(array.elementType.binaryType != NrbfBinaryType::Primitive &&
               "NrbfWriter: arrays hold objects");
        // Has to precede the array record, because TypeDetail writes the library's id when the
        // element type is a Class.
        AnnounceLibrary(array.elementType.library);
        Record(NrbfRecordType::BinaryArray);
        Int32(objectIds_[index]);
        Byte(kNrbfArraySingle);
        Int32(1);  // rank
        Int32(array.length);
        TypeTag(array.elementType);
        TypeDetail(array.elementType);
        // Tracks the first slot not yet written, so the gaps between the stored items become null
        // runs. With length 10 and items at 2 and 3 the output is 2 nulls, an item, an item and 6
        // nulls.
        int32_t next = 0;
        for (const NrbfArrayItem& item : array.items) {
            assert(item.index >= next && item.index < array.length && "NrbfWriter: array items out of order");
            Nulls(item.index - next);
            Value(item.value);
            next = item.index + 1;
        }
        // Covers the empty slots after the last item, or the whole array when it has no items.
        Nulls(array.length - next);
    }

    // The serializer's choice for a run of empty slots: a lone null, a one-byte count, a four-byte count.
    void Nulls(int32_t count) {
        // Adjacent items and a full last slot give a count of 0, which must leave no bytes behind.
        if (count <= 0) return;
        if (count == 1) {
            Record(NrbfRecordType::ObjectNull);
        } else if (count < 256) {
            Record(NrbfRecordType::ObjectNullMultiple256);
            Byte(static_cast<uint8_t>(count));
        } else {
            Record(NrbfRecordType::ObjectNullMultiple);
            Int32(count);
        }
    }

    const NrbfGraph& graph_;
    std::vector<uint8_t>& out_;
    // Wire ids by graph index, for objects here and for libraries and class layouts below; 0 marks
    // an entry that has not been given one.
    std::vector<int32_t> objectIds_;
    std::vector<int32_t> libraryIds_;
    std::vector<int32_t> layoutIds_;
    // Graph indices of objects that have an id but whose record is still to be written. Taking
    // them from the front gives the breadth-first order.
    std::deque<uint32_t> queue_;
    int32_t nextId_ = 1;
};

}  // namespace

void NrbfWriter::Write(const NrbfGraph& graph, std::vector<uint8_t>& out) {
    StreamWriter(graph, out).Run();
}

std::vector<uint8_t> NrbfWriter::Write(const NrbfGraph& graph) {
    std::vector<uint8_t> out;
    Write(graph, out);
    return out;
}

}  // namespace pelmora
