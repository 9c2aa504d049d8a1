/*
 * Runs the settings subcommands from a command line. RunSettingsCommand picks a handler by the
 * first argument and the number of arguments; the handlers read or edit the settings through
 * TBKSettings. Results go to out and problems to err. The return value serves as an exit code: 0
 * for success, 1 when the operation failed, 2 for wrong usage.
 */
#include "kit/SettingsCommand.h"

#include <charconv>
#include <filesystem>

#include "engine/core/Record.h"
#include "kit/settings/TBKSettings.h"

namespace PelkoLabs::Tobok::Settings {
namespace {

constexpr const char* kUsage =
    "usage: gamingclub settings <check | show | reset | copy-google | set-players N | validate-signature "
    "[SIGNATURE]>";

// An empty problem prints the usage text alone, as when no command was given.
int Usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << "settings: " << problem << '\n';
  err << kUsage << '\n';
  return 2;
}

// Enough to recognise which signature is configured without printing the credential.
std::string MaskSignature(const std::string& signature) {
  if (signature.empty()) return "";
  std::size_t chars = 0;
  // Counts characters, not bytes: in UTF-8 the bytes of the form 10xxxxxx continue a character and
  // are skipped.
  for (unsigned char c : signature)
    if ((c & 0xC0) != 0x80) ++chars;
  // Shows at most four bytes and at most a quarter of the text: a 10-letter signature shows 2
  // letters and "(10 characters)", a 3-letter one shows none.
  return signature.substr(0, std::min<std::size_t>(4, signature.size() / 4)) + "... (" + std::to_string(chars) +
         " characters)";
}

int Check(std::ostream& out, std::ostream& err) {
  const BuildPrecheckResult result = TBKSettings::BuildPrechecks();
  if (!result.ok) {
    err << result.message << '\n';
    return 1;
  }
  out << "Build prechecks passed for " << Shared::ToString(TBKSettings::GetPlatform()) << " ("
      << ToString(TBKSettings::GetProjectStage()) << ").\n";
  return 0;
}

int Show(std::ostream& out) {
  const auto& s = TBKSettings::Instance();
  const std::string path = TBKSettings::AssetFilePath();
  // The file may be absent; the values printed below are then those of a new instance, and the
  // note says so.
  out << "asset: " << path << (std::filesystem::exists(path) ? "" : " (missing: new-instance values)") << '\n';
  out << "platform: " << Shared::ToString(s.Platform) << ", stage: " << ToString(s.ProjectStage)
      << ", brand: " << Shared::ToString(TBKSettings::GetBrand()) << '\n';
  auto json = engine::ToJson(s);
  // Replaces the value in the JSON copy only; the settings object keeps the full signature. This
  // must come before the dump.
  json["UserSignature"] = MaskSignature(s.UserSignature);
  out << json.dump(4) << '\n';
  return 0;
}

// The write has already happened when this is called, since its result is the first argument. It
// only turns that result into a message and an exit code.
int WriteResult(bool written, const std::string& done, std::ostream& out, std::ostream& err) {
  if (!written) {
    err << "settings: could not write " << TBKSettings::AssetFilePath() << " (see the log)\n";
    return 1;
  }
  out << done << '\n';
  return 0;
}

int CopyGoogle(std::ostream& out, std::ostream& err) {
  const auto platform = TBKSettings::GetPlatform();
  // Google is the source of the copy, so this case counts as success and writes nothing.
  if (platform == Shared::Platforms::Google) {
    out << "Platform is Google: nothing to copy.\n";
    return 0;
  }
  return WriteResult(TBKSettings::CopyGoogleSettingstoOthers(),
                     "Copied the Google project record to " + Shared::ToString(platform) + ".", out, err);
}

int SetPlayers(const std::string& text, std::ostream& out, std::ostream& err) {
  int players = 0;
  // from_chars takes no leading space or plus sign and reports overflow through ec. It also stops
  // quietly at the first other character: "4x" yields 4 with end at the x, so end must be compared
  // with the end of the text.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), players);
  if (ec != std::errc() || end != text.data() + text.size() || players < 1)
    return Usage(err, "set-players needs a whole number of at least 1, got '" + text + "'");
  // The edit runs only after the number has passed the checks, so a refused value leaves the asset
  // as it was.
  return WriteResult(TBKSettings::EditAsset([players](TBKSettings& s) { s.TotalPlayers = players; }),
                     "Total players set to " + std::to_string(players) + ".", out, err);
}

int ValidateSignature(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // args[0] is the command name, so a signature given by the user is args[1]; without one the
  // configured signature is checked.
  const std::string signature = args.size() > 1 ? args[1] : TBKSettings::GetSignature();
  std::string message;
  if (!TBKSettings::ValidateSignature(signature, message)) {
    err << message << '\n';
    return 1;
  }
  out << "Signature is valid.\n";
  return 0;
}

}  // namespace

int RunSettingsCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return Usage(err, "");
  const std::string& command = args[0];
  // The counts include the command itself, so set-players with its number needs exactly 2.
  const auto expectArgs = [&](std::size_t min, std::size_t max) { return args.size() >= min && args.size() <= max; };

  // Requested help goes to out and succeeds, whatever arguments follow, while a missing command
  // prints the same text to err and returns 2.
  if (command == "help" || command == "--help" || command == "-h") {
    out << kUsage << '\n';
    return 0;
  }
  if (command == "check" && expectArgs(1, 1)) return Check(out, err);
  if (command == "show" && expectArgs(1, 1)) return Show(out);
  if (command == "reset" && expectArgs(1, 1))
    return WriteResult(TBKSettings::ResetAllSettings(), "Store records and Apple id reset.", out, err);
  if (command == "copy-google" && expectArgs(1, 1)) return CopyGoogle(out, err);
  if (command == "set-players" && expectArgs(2, 2)) return SetPlayers(args[1], out, err);
  if (command == "validate-signature" && expectArgs(1, 2)) return ValidateSignature(args, out, err);

  // A known command with a wrong argument count matches none of the lines above and ends up here.
  // A new command must be added to this list as well as to the dispatch, or a wrong count would be
  // reported as an unknown command.
  const bool known = command == "check" || command == "show" || command == "reset" || command == "copy-google" ||
                     command == "set-players" || command == "validate-signature";
  return Usage(err, known ? "wrong number of arguments for '" + command + "'" : "unknown command '" + command + "'");
}

}  // namespace PelkoLabs::Tobok::Settings
