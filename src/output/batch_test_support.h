// Shared by the batch engine's tests: a scratch folder, photo files and a result writer that
// records, instead of pixels, which photo each placeholder held when the result was written.
#pragma once

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/test_folder.h"
#include "model/headless_owner.h"
#include "model/project.h"
#include "output/batch_auto_run.h"

namespace batch_test {

namespace fs = std::filesystem;

// The names of the files in `folder`, sorted.
inline std::vector<std::string> Listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Writes, per result file, the kind, the size asked for, each placeholder's photo file name
// ("-" for none) and three numbers of the project's noise sequence, as a noise effect would
// draw them. Fails for paths containing `fail_on`.
class RecordingWriter : public ResultFileWriter {
public:
    std::string fail_on = "\x01";

    bool WriteProjectFile(CProject& project, const std::string& path,
                          std::string& reason) override {
        return Write(project, path, "project", reason);
    }
    bool WriteImage(CProject& project, const std::string& path, std::int32_t width,
                    std::int32_t height, const ExportContext& /*context*/,
                    std::string& reason) override {
        return Write(project, path, "image " + std::to_string(width) + "x" + std::to_string(height),
                     reason);
    }

    static std::string Record(CProject& project, const std::string& kind) {
        std::string text = kind + ":";
        for (const auto& item : project.CurrentLayer()->items)
            if (item->type == kPhoto)
                text += " " + (item->image_file.empty()
                                   ? std::string("-")
                                   : fs::path(item->image_file).filename().string());
        for (int i = 0; i < 3; ++i)
            text += " " + std::to_string(project.noise_rand.Next());
        return text;
    }

private:
    bool Write(CProject& project, const std::string& path, const std::string& kind,
               std::string& reason) {
        if (path.find(fail_on) != std::string::npos) {
            std::ofstream(path) << "half";
            reason = "refused by the test";
            return false;
        }
        std::ofstream(path, std::ios::binary) << Record(project, kind);
        return true;
    }
};

// A project whose one layer holds `placeholders` photo placeholders after a picture, with a
// template file on disk so that the batch checks pass.
struct BatchFixture {
    TestFolder scratch;
    HeadlessOwner owner;
    CProject project{owner};
    RecordingWriter writer;
    BatchContext context;
    BatchSettings settings;

    explicit BatchFixture(int placeholders = 3) {
        project.CreateNewProject();
        project.AddItem(kPicture);
        for (int i = 0; i < placeholders; ++i) {
            CItem* photo = project.AddItem(kPhoto);
            photo->rect = {10 * i, 0, 10 * i + 8, 8};
            photo->rect2 = {1, 2, 3, 4};
        }
        project.project_file = scratch.Touch("template.crd");
        context.writer = &writer;
        fs::create_directories(scratch.File("src"));
        fs::create_directories(scratch.File("dst"));
        settings.source = scratch.File("src");
        settings.destination = scratch.File("dst");
        settings.format = 1;
    }

    // Photos 01.jpg .. NN.jpg in the source folder.
    void AddPhotos(int count) {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%02d.jpg", i);
            scratch.Touch("src/" + std::string(name));
        }
    }
    std::string Result(const std::string& name) const {
        return TestFolder::Read(scratch.File("dst/" + name));
    }
};

// A fully automatic run of the fixture as the batch window makes it, writing through the
// fixture's writer: the checks, then every group, then the end. False when a check failed and
// nothing ran.
inline bool RunAutomatically(BatchFixture& f, const BatchProgress& progress) {
    BatchAutoRun run(f.project, f.settings, progress, f.context);
    if (!run.Start())
        return false;
    while (run.Step()) {
    }
    run.Finish();
    return true;
}

// The texts of the reports of one kind.
inline std::vector<std::string> Texts(const std::vector<BatchReport>& reports,
                                      BatchReport::Kind kind) {
    std::vector<std::string> texts;
    for (const BatchReport& report : reports)
        if (report.kind == kind)
            texts.push_back(report.text);
    return texts;
}

}  // namespace batch_test
