#include "persistence/fuzz/FuzzPersistenceInput.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "core/engine/Engine.h"
#include "core/log/DevLog.h"
#include "persistence/DictionaryText.h"
#include "persistence/GameData.h"
#include "persistence/SaveCode.h"
#include "persistence/SettingsData.h"

namespace gv {

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "FuzzPersistenceInput: %s\n", what);
  std::abort();
}

void CheckDictionaryReaders(std::string_view text) {
  for (const char separator : {'|', '['}) {
    const IntDictionary ints = StringToIntDictionary(text, separator);
    Require(StringToIntDictionary(IntDictionaryToString(ints, separator), separator) == ints,
            "a whole-number dictionary does not read back from its own text");
    const StringDictionary strings = StringToStringDictionary(text, separator);
    const std::string stringsText = StringDictionaryToString(strings, separator);
    // One map cannot survive its text: with "[" the single entry "" -> "Empty]" is written as
    // "[Empty]", the text of no entries. No stored map has an empty key.
    const bool writesAsEmpty = stringsText == kEmptyDictionaryText && !strings.Empty();
    Require(writesAsEmpty || StringToStringDictionary(stringsText, separator) == strings,
            "a text dictionary does not read back from its own text");
  }
}

void CheckDataSet(DataBase& dataSet, std::string_view text) {
  (void)dataSet.GetVersionNumber(text);
  (void)dataSet.GetTimeStamp(text);
  (void)dataSet.DoesMatchOlderString(text);
  dataSet.LoadFromDataString(text);
  const std::string written = dataSet.GetDataString();
  Require(dataSet.DoesMatchOlderString(written), "a data set does not match its own data string");
  dataSet.LoadFromDataString(written);
  Require(dataSet.GetDataString() == written, "loading a data set's own data string changed it");
}

void CheckSaveCodeReader(const DataBase& dataSet, std::string_view text) {
  const SaveCodeReading reading = SaveCode::Decode(text, dataSet);
  Require(reading.dataString.has_value() == (reading.problem == SaveCodeProblem::None),
          "a save code reading gives a data string exactly when it finds no problem");
  if (!reading.dataString) return;
  Require(SaveCode::Decode(SaveCode::Encode(*reading.dataString), dataSet).dataString == reading.dataString,
          "the code of a data string a code gave does not read back to it");
}

}  // namespace

void FuzzPersistenceInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckDictionaryReaders(text);
  {
    const Engine engine;
    GameData game;
    SettingsData settings;
    CheckSaveCodeReader(game, text);
    CheckDataSet(game, text);
    CheckDataSet(settings, text);
  }
  // Every input frees what it allocated (libFuzzer runs a leak check after any input that does
  // not), and a long run does not keep thousands of long log lines.
  DevLog::Clear();
}

}  // namespace gv
