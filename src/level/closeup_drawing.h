#pragma once
// The look of the close-up window: its picture over the dimmed scene, the carved frame, the
// list panel and the thumbnails of the entries to find. `a` is the window's opacity.
namespace level {

// Clears every entry's `listed` flag, since the thumbnails list them again.
void draw_closeup_picture(float a);
void draw_closeup_border(float a);
void draw_closeup_panel(float a);
// At most seven thumbnails; an entry gets its list slot and `listed` here.
void list_closeup_thumbnails(float a);

}  // namespace level
