// The walk's part in a contact sheet: each object taken as the screen draws it and as the
// next frame draws it moved far off the screen, with nothing else changed.
#include <memory>

#include "contact_sheet.h"
#include "core/paths.h"
#include "engine/headless.h"
#include "level/closeup_window.h"
#include "level/level.h"
#include "resources/draw_image.h"
#include "resources/loc_tables.h"
#include "walk_steps.h"
#include "walkthrough.h"

namespace play {

namespace {

using level::level;

// Far enough that the object is drawn nowhere on the screen.
constexpr float away = 100000;

struct Subject {
    std::string label;
    SheetCrop crop;
    float* x;  // moved off the screen for the crop without the object
};

// The pointer waits in the corner farthest from the crop; a tutorial note that has come up
// is put away first, as the walk puts it away.
void clear_view(Walker& walker, const SheetCrop& crop) {
    const Point corner{crop.x + crop.w / 2 < core::screen_width / 2 ? core::screen_width - 2 : 2,
                       crop.y + crop.h / 2 < core::screen_height / 2 ? core::screen_height - 2 : 2};
    walker.then([&walker, corner] {
        if (opacity("wnd_imes") > 0) {
            walker.first([&] { click_at(walker, corner, true); });
            return false;
        }
        engine::headless::mouse_move(corner.x, corner.y);
        return true;
    });
    // The frame after the move draws the pointer there.
    walker.pause_frames(2);
}

void take(Walker& walker, ContactSheet& sheet, const Subject& subject) {
    clear_view(walker, subject.crop);
    auto with = std::make_shared<fontgen::Picture>();
    auto was_at = std::make_shared<float>(0);
    walker.then([subject, with, was_at] {
        *with = read_screen(subject.crop);
        *was_at = *subject.x;
        *subject.x = away;
        return true;
    });
    walker.pause_frames(1);
    walker.then([&sheet, subject, with, was_at] {
        sheet.add(subject.label, std::move(*with), read_screen(subject.crop));
        *subject.x = *was_at;
        return true;
    });
}

// Every subject with the frames drawn into pixels, as the walk had them before.
void take_all(Walker& walker, ContactSheet& sheet, const std::string& section,
              const std::vector<Subject>& subjects) {
    auto was_drawing = std::make_shared<bool>(false);
    walker.then([&sheet, section, was_drawing] {
        *was_drawing = engine::headless::rasterising();
        engine::headless::set_rasterising(true);
        sheet.begin_section(section);
        return true;
    });
    for (const Subject& subject : subjects)
        take(walker, sheet, subject);
    walker.then([was_drawing] {
        engine::headless::set_rasterising(*was_drawing);
        return true;
    });
}

// The whole screen as a player meets it, with the pointer out of the way.
void shoot_screen(Walker& walker, const std::string& path) {
    if (path.empty()) return;
    clear_view(walker, {0, 0, 1, 1});
    auto was_drawing = std::make_shared<bool>(false);
    walker.then([was_drawing] {
        *was_drawing = engine::headless::rasterising();
        engine::headless::set_rasterising(true);
        return true;
    });
    walker.pause_frames(1);
    walker.then([&walker, path, was_drawing] {
        if (!engine::headless::screenshot(path)) walker.fail("cannot write " + path);
        engine::headless::set_rasterising(*was_drawing);
        return true;
    });
}

// The name the search list shows, and the picture's own.
std::string search_label(const std::string& name) {
    const resources::TLocFile& table = resources::loc_strings;
    for (int i = table.count() - 1; i >= 0; --i) {
        if (table.key(i) == name) return table.text(i) + "\n" + name;
    }
    return name;
}

}  // namespace

void plan_closeup_sheet(Walker& walker, ContactSheet& sheet) {
    walker.then([&walker, &sheet] {
        std::vector<Subject> subjects;
        for (int i = 0; i < level.ho_count - 1; ++i) {
            level::tho_item& entry = level.ho_items[static_cast<size_t>(i)];
            if (entry.kind != "item") continue;
            const float left = level::closeup_left() + entry.x;
            const float top = level::closeup_top() + entry.y;
            subjects.push_back(
                {entry.name,
                 crop_around(left, top, static_cast<float>(resources::ImageWidth(entry.name)),
                             static_cast<float>(resources::ImageHeight(entry.name))),
                 &entry.x});
        }
        const std::string spot = level.quest_objs[static_cast<size_t>(level.ho_index)].name;
        walker.first([&] {
            take_all(walker, sheet, "close-up " + spot, subjects);
            shoot_screen(walker, sheet.screen_path(spot));
        });
        return true;
    });
}

void plan_search_sheet(Walker& walker, ContactSheet& sheet) {
    walker.then([&walker, &sheet] {
        std::vector<Subject> subjects;
        for (int i = 0; i < level.search_count; ++i) {
            level::tscene_obj& object = level.search_objs[static_cast<size_t>(i)];
            if (object.state != "item" && object.state != "star") continue;
            const float w = static_cast<float>(resources::ImageWidth(object.name));
            const float h = static_cast<float>(resources::ImageHeight(object.name));
            subjects.push_back({search_label(object.name),
                                crop_around(object.x - w / 2, object.y - h / 2, w, h), &object.x});
        }
        walker.first([&] {
            take_all(walker, sheet, "search " + level.scene_name, subjects);
            shoot_screen(walker, sheet.screen_path("search"));
        });
        return true;
    });
}

}  // namespace play
