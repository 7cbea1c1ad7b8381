// bench save [SAVES]: what one save of the game costs a move, in the documents folder of a
// temporary folder (on the disk that holds $TMPDIR): SaveConfig, which reads and checks the
// file it replaces and keeps it as config.cfg.bak, against printing the same document and
// writing it durably with no backup, as a save without backup does. Measured for a game of
// 40 moves and for the longest game a save keeps. Wall times follow the disk's flushes.

#include <tinyxml.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchCommand.h"
#include "platform/Folders.h"
#include "platform/TemporaryFolder.h"
#include "platform/XmlFiles.h"
#include "states/Config.h"
#include "states/GameGlobals.h"
#include "states/UndoEntry.h"

namespace {

struct SaveTimes {
  double medianMs;
  double cpuMsPerSave;
};

template <typename Save>
SaveTimes Time(int saves, Save save) {
  std::vector<double> milliseconds;
  const double cpuStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
  for (int i = 0; i < saves; ++i) {
    const double start = BenchSeconds();
    save();
    milliseconds.push_back((BenchSeconds() - start) * 1000.0);
  }
  const double cpuMs = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart) * 1000.0;
  std::sort(milliseconds.begin(), milliseconds.end());
  return {milliseconds[milliseconds.size() / 2], cpuMs / saves};
}

int RunSaveBench(const std::vector<std::string>& args) {
  const int saves = CountArgument(args, 200, "save", "saves");
  if (saves < 1) {
    return 2;
  }
  const TemporaryFolder documents;
  SetDocumentsFolder(documents.Path());
  std::printf("save: %d saves each, median wall time and processor time per save\n", saves);
  for (const std::size_t moves : {std::size_t{40}, kMaxSavedMoves}) {
    g_undoList.assign(moves, UndoEntry{"g1f3", -1, 0});
    SaveConfig();
    const std::string path = documents.File(kConfigFileName);
    const std::string text = documents.Read(kConfigFileName);
    const SaveTimes kept = Time(saves, [] { SaveConfig(); });
    TiXmlDocument document;
    std::string why;
    if (!ParseXmlText(document, text, why)) {
      std::printf("save: the file written cannot be read (%s)\n", why.c_str());
      return 1;
    }
    const SaveTimes plain = Time(saves, [&] { SaveXmlFile(document, path); });
    std::printf(
        "  %4zu moves (%6zu bytes): SaveConfig with backup %.2f ms (%.3f ms processor), "
        "without backup %.2f ms (%.3f ms processor)\n",
        moves, text.size(), kept.medianMs, kept.cpuMsPerSave, plain.medianMs, plain.cpuMsPerSave);
  }
  g_undoList.clear();
  SetDocumentsFolder("");
  return 0;
}

const BenchCommand command("save", "[SAVES]", RunSaveBench);

}  // namespace
