// The binary record reader: round trips with the writer, every null-run form, and refusal of bad input.
#include "platform/records/NrbfReader.h"
#include "platform/records/NrbfWriter.h"
#include "platform/records/NrbfStreamBuilder.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

using testing::NrbfStreamBuilder;

// Feeds the record reader with two kinds of input: streams the writer makes from a small graph,
// and streams put together field by field for layouts and damage that need exact bytes. Both pass
// through a read whose options allow two class names, and come back as a graph or as an error with
// a text. Objects in a graph refer to each other by their index in its object list, which is how
// the tests recognise sharing. Accepted streams are checked slot by slot, refused ones by the
// failure and sometimes by the wording of the error.
NrbfReadOptions SampleOptions() {
    NrbfReadOptions options;
    options.isClassAllowed = [](std::string_view name) { return name == "Sample" || name == "Holder"; };
    return options;
}

RecordResult<NrbfGraph> Read(const std::vector<uint8_t>& bytes) {
    return NrbfReader::Read(bytes, SampleOptions());
}

// A holder with a number and an array of 600 slots, four of them filled with samples (one shared).
NrbfGraph SampleGraph() {
    NrbfGraph graph;
    graph.libraries = {"Samples"};
    NrbfTypeInfo arrayType{NrbfBinaryType::Class, "Sample[]", 0};
    // Both classes name library 0, the index of "Samples" above. A holder's values must follow
    // this member order: count, items, nothing.
    graph.classes.push_back({"Holder", 0, {{"count", {}}, {"items", arrayType}, {"nothing", arrayType}}});
    graph.classes.push_back({"Sample", 0, {{"value", {}}}});
    NrbfObject holder;
    holder.classIndex = 0;
    // Object(n) is a position in graph.objects, so the order of filling that list below matters: 0
    // is the holder, 1 the array and 2 to 4 the samples.
    holder.values = {NrbfValue::Int32(-7), NrbfValue::Object(1), NrbfValue::Null()};
    NrbfObject items;
    items.kind = NrbfObject::Kind::Array;
    items.elementType = {NrbfBinaryType::Class, "Sample", 0};
    items.length = 600;
    // Sparse list of slot and value; slots not listed are null. The gaps cover different run
    // lengths: none between 3 and 4, one slot after 598, and 295 slots between 4 and 300, too many
    // for a one-byte count. Slots 3 and 300 share object 2.
    items.items = {{3, NrbfValue::Object(2)},
                   {4, NrbfValue::Object(3)},
                   {300, NrbfValue::Object(2)},
                   {598, NrbfValue::Object(4)}};
    graph.objects = {holder, items};
    // The last value is the largest 32-bit signed integer, so a number cut short or widened
    // wrongly on the way would show.
    for (int32_t value : {11, 22, 2147483647}) {
        NrbfObject sample;
        sample.classIndex = 1;
        sample.values = {NrbfValue::Int32(value)};
        graph.objects.push_back(sample);
    }
    return graph;
}

TEST(NrbfReader, ReadsBackWhatTheWriterWroteIncludingSharedObjectsAndNullRuns) {
    std::vector<uint8_t> bytes = NrbfWriter::Write(SampleGraph());
    RecordResult<NrbfGraph> read = Read(bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    const NrbfGraph& graph = read.value();
    const NrbfObject& holder = graph.objects[graph.root];
    EXPECT_EQ(graph.ClassOf(holder).name, "Holder");
    EXPECT_EQ(graph.Member(holder, "count")->number, -7);
    EXPECT_EQ(graph.Member(holder, "nothing")->kind, NrbfValue::Kind::Null);
    const NrbfObject& items = graph.objects[graph.Member(holder, "items")->object];
    ASSERT_EQ(items.length, 600);
    EXPECT_EQ(graph.Element(items, 0).kind, NrbfValue::Kind::Null);
    // Compares indices and not contents: two separate copies of the sample holding 11 must not
    // pass.
    EXPECT_EQ(graph.Element(items, 3).object, graph.Element(items, 300).object);
    EXPECT_EQ(graph.objects[graph.Element(items, 598).object].values[0].number, 2147483647);
    EXPECT_EQ(graph.Element(items, 599).kind, NrbfValue::Kind::Null);
    // Writing the read graph again gives the same bytes: same ids, order and null forms.
    EXPECT_EQ(NrbfWriter::Write(graph), bytes);
}

// An object array of 7 slots: a sample, five nulls written as `nulls`, the same sample again.
std::vector<uint8_t> ArrayWithNullRun(std::initializer_list<uint8_t> nulls) {
    NrbfStreamBuilder stream;
    // Object 3 is referred to twice before its own record appears, so the reader has to accept
    // references to objects that come later in the stream.
    stream.Header(1).Library(2, "Samples").Byte(16).Int32(1).Int32(7).Reference(3).Bytes(nulls).Reference(3);
    stream.Int32Class(3, "Sample", {"value"}, {5}, 2).End();
    return stream.bytes;
}

TEST(NrbfReader, EveryFormOfANullRunLeavesTheSameSlotsEmpty) {
    // Each form adds up to five nulls. The mixed one is 1 + 3 + 1, and the last is 0 + 2 + 1 + 0 +
    // 1 + 1, where empty runs must not move the position.
    const std::initializer_list<uint8_t> forms[] = {
        {10, 10, 10, 10, 10},                        // single nulls one after another
        {13, 5},                                     // one-byte count
        {14, 5, 0, 0, 0},                            // four-byte count
        {10, 13, 3, 14, 1, 0, 0, 0},                 // mixed
        {13, 0, 13, 2, 10, 14, 0, 0, 0, 0, 10, 10},  // empty runs in between
    };
    for (const auto& nulls : forms) {
        RecordResult<NrbfGraph> read = Read(ArrayWithNullRun(nulls));
        ASSERT_TRUE(read.ok()) << read.error();
        const NrbfGraph& graph = read.value();
        const NrbfObject& array = graph.objects[graph.root];
        // Nulls leave no entries behind, so only the two samples are listed. The second one's
        // index of 6 shows that exactly five slots were skipped.
        ASSERT_EQ(array.items.size(), 2u);
        EXPECT_EQ(array.items[0].index, 0);
        EXPECT_EQ(array.items[1].index, 6);
        EXPECT_EQ(array.items[0].value.object, array.items[1].value.object);
    }
}

TEST(NrbfReader, NullRunsMustFitTheArrayAndStayInsideArrays) {
    // Six nulls after the first sample fill slots 1 to 6, leaving no slot for the second
    // reference.
    EXPECT_FALSE(Read(ArrayWithNullRun({13, 6})).ok());
    EXPECT_FALSE(Read(ArrayWithNullRun({14, 0xff, 0xff, 0xff, 0x7f})).ok());
    // Read as a signed number this count is -1, while the one before is the largest positive
    // value. Neither may slip past the check against the slots that remain.
    EXPECT_FALSE(Read(ArrayWithNullRun({14, 0xff, 0xff, 0xff, 0xff})).ok());
    NrbfStreamBuilder member;
    member.Header(1).Library(2, "Samples").Byte(5).Int32(1).String("Holder").Int32(1).String("items");
    // The run has length 1 and would mean the same as a single null, but a class member is not an
    // array slot, so the record itself is refused.
    member.Byte(2).Int32(2).Bytes({13, 1}).End();
    RecordResult<NrbfGraph> read = Read(member.bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("outside an array"), std::string::npos) << read.error();
}

TEST(NrbfReader, EveryTruncationOfAValidStreamIsAnError) {
    std::vector<uint8_t> bytes = NrbfWriter::Write(SampleGraph());
    // Starts with the empty stream and ends with the one that lacks only its last byte.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(Read(prefix).ok()) << "prefix of " << length << " bytes";
    }
}

TEST(NrbfReader, ClassesOutsideTheAllowListAreNeverBuilt) {
    NrbfStreamBuilder stream;
    // The library is declared and the record has the same shape as the accepted sample further
    // down, so the class name is what gets it refused.
    stream.Header(1)
        .Library(2, "System.Diagnostics")
        .Int32Class(1, "System.Diagnostics.Process", {"id"}, {1}, 2)
        .End();
    RecordResult<NrbfGraph> read = Read(stream.bytes);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("'System.Diagnostics.Process' is not a save record class"),
              std::string::npos);
    NrbfStreamBuilder sample;
    sample.Header(1).Library(2, "Samples").Int32Class(1, "Sample", {"value"}, {1}, 2).End();
    EXPECT_TRUE(Read(sample.bytes).ok());
    // The same bytes were accepted just above with the sample options; only the options differ.
    EXPECT_FALSE(NrbfReader::Read(sample.bytes, NrbfReadOptions{}).ok())
        << "an empty allow-list allows nothing";
}

TEST(NrbfReader, HugeCountsAndLengthsAreRefusedWithoutAllocating) {
    NrbfStreamBuilder classStart;  // a class record up to its name
    classStart.Header(1).Library(2, "Samples").Byte(5).Int32(1);
    // The copies share the valid beginning, so each stream goes wrong at the field added to it.
    NrbfStreamBuilder longName = classStart, badPrefix = classStart, manyMembers = classStart;
    // String lengths are stored seven bits to a byte, lowest first. These five bytes give
    // 2147483647, but only two characters follow.
    longName.Bytes({0xff, 0xff, 0xff, 0xff, 0x07}).Bytes({'S', 'a'});
    // Here the fifth byte carries bits beyond the 32nd, so the length does not fit a 32-bit
    // integer.
    badPrefix.Bytes({0xff, 0xff, 0xff, 0xff, 0x7f});
    manyMembers.String("Sample").Int32(0x7fffffff).String("value");
    NrbfStreamBuilder longArray;
    // Claims 2147483647 slots and then supplies two single nulls, so the array is never completed.
    longArray.Header(1).Byte(16).Int32(1).Int32(0x7fffffff).Bytes({10, 10}).End();
    for (const NrbfStreamBuilder* stream : {&longName, &badPrefix, &manyMembers, &longArray}) {
        EXPECT_FALSE(Read(stream->bytes).ok());
    }
    // A vast array of nothing but nulls is legal and costs no memory.
    NrbfStreamBuilder allNulls;
    // The length is the same as in the refused array, but one run accounts for every slot.
    // Refusing on length alone would be wrong, and reserving a slot per element would cost
    // gigabytes.
    allNulls.Header(1).Byte(16).Int32(1).Int32(0x7fffffff).Byte(14).Int32(0x7fffffff).End();
    RecordResult<NrbfGraph> read = Read(allNulls.bytes);
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_TRUE(read.value().objects[0].items.empty());
}

TEST(NrbfReader, ForeignAndMalformedStreamsAreRefused) {
    const std::string json = "{\"coins\": 5}";
    NrbfStreamBuilder version;
    version.Header(1).Bytes({11});
    // Patches the finished header: the version follows the one-byte record type and two four-byte
    // ids, which puts it at index 9.
    version.bytes[9] = 2;    // major version 2
    NrbfStreamBuilder text;  // a string object, which no save record holds
    text.Header(1).Byte(6).Int32(1).String("hi").End();
    NrbfStreamBuilder boolean;
    boolean.Header(1).Library(2, "Samples").Byte(5).Int32(1).String("Sample").Int32(1).String("flag");
    // The class name is allowed and the record is complete, so the refusal comes from the member's
    // type, which is not a 32-bit integer.
    boolean.Bytes({0, 1}).Int32(2).Byte(1).End();
    NrbfStreamBuilder missingRoot;
    // The header names object 9 as the root, but the only object has id 1.
    missingRoot.Header(9).Library(2, "Samples").Int32Class(1, "Sample", {"value"}, {1}, 2).End();
    NrbfStreamBuilder danglingReference;
    // Nothing in the stream defines object 40.
    danglingReference.Header(1).Byte(16).Int32(1).Int32(1).Reference(40).End();
    NrbfStreamBuilder duplicateId;
    duplicateId.Header(1).Library(2, "Samples").Int32Class(1, "Sample", {"value"}, {1}, 2);
    // This record borrows the class layout of object 1 and would be valid under another id; it
    // claims id 1 again.
    duplicateId.Byte(1).Int32(1).Int32(1).Int32(2).End();
    NrbfStreamBuilder unknownLayout;
    // The same short record, but no earlier object 7 exists to borrow the layout from.
    unknownLayout.Header(1).Byte(1).Int32(1).Int32(7).Int32(2).End();
    NrbfStreamBuilder unknownLibrary;
    // The class refers to library 2, which was never declared.
    unknownLibrary.Header(1).Int32Class(1, "Sample", {"value"}, {1}, 2).End();
    std::vector<std::vector<uint8_t>> streams = {{},
                                                 std::vector<uint8_t>(json.begin(), json.end()),
                                                 version.bytes,
                                                 text.bytes,
                                                 boolean.bytes,
                                                 missingRoot.bytes,
                                                 danglingReference.bytes,
                                                 duplicateId.bytes,
                                                 unknownLayout.bytes,
                                                 unknownLibrary.bytes};
    for (size_t i = 0; i < streams.size(); ++i) {
        RecordResult<NrbfGraph> read = Read(streams[i]);
        EXPECT_FALSE(read.ok()) << "stream " << i;
        // A refusal must also say why, so an empty error text fails even when the read was
        // refused.
        EXPECT_FALSE(read.error().empty()) << "stream " << i;
    }
}

// Object arrays written in place inside each other, `depth` deep.
std::vector<uint8_t> NestedArrays(int depth) {
    NrbfStreamBuilder stream;
    stream.Header(1);
    // Each array has a single slot, and the next array's record stands directly in it. The null
    // after the loop fills the innermost one.
    for (int i = 1; i <= depth; ++i) stream.Byte(16).Int32(i).Int32(1);
    stream.Byte(10);
    return stream.End().bytes;
}

TEST(NrbfReader, ObjectsWrittenInPlaceAreAcceptedUpToANestingLimit) {
    RecordResult<NrbfGraph> shallow = Read(NestedArrays(4));
    ASSERT_TRUE(shallow.ok()) << shallow.error();
    const NrbfGraph& graph = shallow.value();
    EXPECT_EQ(graph.objects.size(), 4u);
    // Follows the root's only slot to the second array, which shows that a record written in place
    // is linked like a referenced one.
    EXPECT_EQ(graph.objects[graph.objects[graph.root].items[0].value.object].length, 1);
    // A level takes only nine bytes, a type byte and two integers, so 5000 levels make about 45
    // kB. A limit on input size would not stop such nesting; depth needs its own.
    RecordResult<NrbfGraph> deep = Read(NestedArrays(5000));
    ASSERT_FALSE(deep.ok());
    EXPECT_NE(deep.error().find("nested too deeply"), std::string::npos) << deep.error();
}

TEST(NrbfReader, StreamsOverTheSizeLimitAreRefusedUnread) {
    NrbfReadOptions options = SampleOptions();
    std::vector<uint8_t> bytes = NrbfWriter::Write(SampleGraph());
    // One byte less than the stream needs. The stream itself is the valid one from the round trip,
    // so only the limit can refuse it.
    options.maxInputBytes = bytes.size() - 1;
    RecordResult<NrbfGraph> read = NrbfReader::Read(bytes, options);
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("larger than the limit"), std::string::npos);
}

}  // namespace
}  // namespace pelmora
