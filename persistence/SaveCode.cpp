/*
 * Turns a data string into a code a person can type, and reads such a code back. Encode builds a
 * payload of length, compressed text and checksum, then writes it as grouped base 32 text. Decode
 * undoes these steps in reverse, each test guarding the next: tag and format first, then the
 * checksum, the size, the unpacking and the data set's own checks. Both directions share
 * ChecksumOf and the format 1 dictionary, so changing either makes existing codes unreadable.
 */
#include "persistence/SaveCode.h"

#include <cstdint>
#include <vector>

#include "persistence/CloudSaveStore.h"
#include "persistence/Crc32.h"
#include "persistence/Crockford32.h"
#include "persistence/DB.h"
#include "persistence/DataBase.h"
#include "persistence/TextCompressor.h"

namespace gv {

namespace {

// What format 1 compresses against: the game data string of a fresh install as the first
// version of the game wrote it. Frozen with the format: a code must read the same in every
// later version, whatever the data sets become.
constexpr std::string_view kFormat1Dictionary =
    "_V_:1:NewUser:1:Coins:0:Gems:0:Headstarts:0:ScoreBoosters:0:UpgradeOllie:0:UpgradeVertical:0:"
    "UpgradeKickFlip:0:UpgradeGrabTrick:0:UpgradeGrindTrick:0:UpgradeOllieValues:[Empty]:"
    "UpgradeKickFlipValues:[Empty]:UpgradeGrabTrickValues:[Empty]:UpgradeGrindTrickValues:[Empty]:"
    "UpgradeManualValues:[Empty]:UpgradeManual:0:UpgradeSuperJump:0:UpgradeShield:0:UpgradeCoinMagnet:0:"
    "UpgradeEnergyBoost:0:UpgradeScoreMultiplier:0:UpgradeDroneBoard:0:CharacterPurchaseStates:0|1:"
    "SelectedCharacter:0:Character_Variation:3:Character_V:2:BoardPurchaseStates:0|1:SelectedBoard:0:"
    "MissionsData:[Empty]:MissionTypeLevels:[Empty]:DailyChallengeTarget:10:DailyChallengeProgress:0:"
    "DailyChallengeWasAwarded:0:DailyChallengeStartTime:None:DailyChallengeItemType:-1:DailyGiftEndTime:None:"
    "AchievementsProgressLocal:[Empty]:AchievementsCompletedLocal:[Empty]:StatBestCombo:0:StatTotalScore:0:"
    "StatLongestGrind:0:StatTotalGrindDistance:0:StatLongestManual:0:StatTotalManualDistance:0:"
    "StatTricksPerformed:0:StatHighestMultiplier:0:StatTotalBails:0:0001x001:0:0001x002:0:0001x003:0:_T_:0:";

constexpr size_t kCrcBytes = 4;

// The tag and format number are not in the payload, yet go into the checksum through these bytes,
// so a payload checked under one format does not match under another.
std::vector<uint8_t> TagBytes() {
  std::vector<uint8_t> bytes(SaveCode::kTag.begin(), SaveCode::kTag.end());
  bytes.push_back(static_cast<uint8_t>(SaveCode::kFormat));
  return bytes;
}

// Covers only the first `length` payload bytes: Encode passes the whole payload before the
// checksum is appended, Decode the part in front of the stored checksum.
uint32_t ChecksumOf(const std::vector<uint8_t>& payload, size_t length) {
  std::vector<uint8_t> covered = TagBytes();
  covered.insert(covered.end(), payload.begin(), payload.begin() + static_cast<std::ptrdiff_t>(length));
  return Crc32(covered);
}

bool IsIgnoredInCode(char c) { return c == ' ' || c == '-' || c == '\n' || c == '\r' || c == '\t'; }

SaveCodeReading Refused(SaveCodeProblem problem, std::string detail) { return {std::nullopt, problem, std::move(detail)}; }

/// The length varint at the start of the payload and the bytes it took; nothing when cut short
/// or absurd.
std::optional<std::pair<size_t, size_t>> ReadLength(const std::vector<uint8_t>& payload, size_t end) {
  size_t value = 0;
  // Low seven bits come first, and a clear top bit ends the number: AC 02 gives 0x2C + (2 << 7) =
  // 300 and a count of 2. The shift limit allows at most five bytes.
  for (size_t at = 0, shift = 0; at < end && shift <= 28; ++at, shift += 7) {
    value |= size_t{payload[at] & 0x7FU} << shift;
    if ((payload[at] & 0x80U) == 0) return std::pair{value, at + 1};
  }
  return std::nullopt;
}

}  // namespace

std::string SaveCode::Encode(std::string_view dataString) {
  std::vector<uint8_t> payload;
  // The test sits inside the loop so that an empty data string still writes one zero byte. A
  // length of 300 becomes AC 02.
  for (size_t length = dataString.size(); ; length >>= 7) {
    payload.push_back(static_cast<uint8_t>((length & 0x7FU) | (length >= 0x80 ? 0x80U : 0U)));
    if (length < 0x80) break;
  }
  const std::vector<uint8_t> compressed = TextCompressor::Compress(dataString, kFormat1Dictionary);
  payload.insert(payload.end(), compressed.begin(), compressed.end());
  const uint32_t crc = ChecksumOf(payload, payload.size());
  for (int shift = 24; shift >= 0; shift -= 8) payload.push_back(static_cast<uint8_t>(crc >> shift));

  const std::string body = Crockford32::Encode(payload);
  std::string code = std::string(kTag) + kFormat;
  // The last group may be shorter, since append stops at the end of the body: 12 characters give
  // groups of 5, 5 and 2.
  for (size_t at = 0; at < body.size(); at += kGroupLength) {
    code.push_back('-');
    code.append(body, at, kGroupLength);
  }
  return code;
}

SaveCodeReading SaveCode::Decode(std::string_view code, const DataBase& dataSet) {
  // Counts the raw text, blanks and dashes included, so an oversized paste is refused before it is
  // copied.
  if (code.size() > kLongestCodeText) {
    return Refused(SaveCodeProblem::TooLarge, std::to_string(code.size()) + " characters, more than any save code");
  }
  std::string compact;
  for (const char c : code) {
    if (!IsIgnoredInCode(c)) compact.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  if (compact.empty()) return Refused(SaveCodeProblem::Empty, "no code given");
  if (!compact.starts_with(kTag)) return Refused(SaveCodeProblem::Foreign, "it does not start with " + std::string(kTag));
  // Without this test a bare tag would be reported as another format, because the next comparison
  // would read the string's terminating null.
  if (compact.size() == kTag.size()) return Refused(SaveCodeProblem::Damaged, "it ends after the tag");
  if (compact[kTag.size()] != kFormat) {
    return Refused(SaveCodeProblem::OtherFormat,
                   std::string("format ") + compact[kTag.size()] + ", and this version reads format " + kFormat);
  }
  const std::optional<std::vector<uint8_t>> payload = Crockford32::Decode(std::string_view(compact).substr(kTag.size() + 1));
  if (!payload) return Refused(SaveCodeProblem::Damaged, "a character outside the code's alphabet, or one missing or extra");
  // At least one length byte must stand before the checksum, so five bytes is the least a payload
  // can have. This also keeps the subtraction below from wrapping.
  if (payload->size() <= kCrcBytes) return Refused(SaveCodeProblem::Damaged, "it is cut short");

  const size_t crcAt = payload->size() - kCrcBytes;
  uint32_t stored = 0;
  // Rebuilds the number most significant byte first, matching Encode: 12 34 56 78 becomes
  // 0x12345678.
  for (size_t i = 0; i < kCrcBytes; ++i) stored = stored << 8 | (*payload)[crcAt + i];
  if (stored != ChecksumOf(*payload, crcAt)) return Refused(SaveCodeProblem::Damaged, "the checksum does not match");

  const auto length = ReadLength(*payload, crcAt);
  if (!length) return Refused(SaveCodeProblem::Damaged, "its length is unreadable");
  // The claimed length is checked before Decompress, which reserves memory for it up front.
  if (length->first > CloudSaveStore::kLargestSavedGame) {
    return Refused(SaveCodeProblem::TooLarge, "it unpacks to " + std::to_string(length->first) + " bytes, more than any save");
  }
  const std::vector<uint8_t> tokens(payload->begin() + static_cast<std::ptrdiff_t>(length->second),
                                    payload->begin() + static_cast<std::ptrdiff_t>(crcAt));
  std::optional<std::string> dataString = TextCompressor::Decompress(tokens, kFormat1Dictionary, length->first);
  if (!dataString) return Refused(SaveCodeProblem::Damaged, "its contents do not unpack");

  // A matching checksum shows only that the code arrived intact; whether the text is a save is for
  // the data set to decide. The version is read after that, and an older or equal one passes.
  if (const std::string damage = DB::DamageOf(dataSet, *dataString); !damage.empty()) {
    return Refused(SaveCodeProblem::NotSaveData, "it holds no save: " + damage);
  }
  if (const int version = dataSet.GetVersionNumber(*dataString); version > dataSet.version()) {
    return Refused(SaveCodeProblem::NewerData, "a save of data version " + std::to_string(version) +
                                                   ", and this version of the game reads up to " +
                                                   std::to_string(dataSet.version()));
  }
  return {std::move(dataString), SaveCodeProblem::None, {}};
}

}  // namespace gv
