// The names under which the save records are stored, and the shared pieces of their binary mapping.
#pragma once

#include "platform/records/NrbfGraph.h"
#include "platform/records/NrbfReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

/// Class and library names of the save files, the allow-list the reader builds from, and helpers that
/// the record mappings share.
class SaveRecordClasses {
  public:
    /// The name .NET game builds give their main code module; written so files of earlier builds agree.
    static constexpr std::string_view kLibraryName =
        "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    static constexpr std::string_view kPlayerData = "Pelmora.PlayerData";
    static constexpr std::string_view kProgressionPersistentData = "ProgressionPersistentData";
    static constexpr std::string_view kIncrementalPlayerData = "IncrementalPlayerData";

    /// The system list class over ProgressionPersistentData, as written.
    static const std::string& ProgressionListClassName();
    /// True for any spelling of that list class (older serializers shorten the library name).
    static bool IsProgressionListClass(std::string_view name);
    /// True for the classes a save file may hold.
    static bool IsSaveRecordClass(std::string_view name);
    /// Reader options that build only the save record classes.
    static const NrbfReadOptions& ReadOptions();

    /// A member type of Int32.
    static NrbfTypeInfo Int32Type() { return {}; }
    /// The class object a value refers to, or nullptr for nulls, numbers and arrays.
    static const NrbfObject* ClassObject(const NrbfGraph& graph, const NrbfValue& value);
    /// Reads an Int32 member of a class object; false when it is missing or not an Int32.
    static bool ReadInt32(const NrbfGraph& graph, const NrbfObject& object, std::string_view member,
                          int32_t& out);
    /// The root object when it is of class `className`; else nullptr and `error` says what it is.
    static const NrbfObject* RootOfClass(const NrbfGraph& graph, std::string_view className,
                                         std::string& error);
};

}  // namespace pelmora
