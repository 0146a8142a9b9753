// The calls the web platform makes into the page, all in one place: they
// are written in JavaScript in browser.js (an Emscripten library linked
// into the module). Coordinates are logical pixels of the 480 x 800 screen,
// colours the app's (red in the low byte), times milliseconds.
#pragma once

extern "C" {

// --- the page
// Sets up the canvas (a CSS selector) for a screen of this logical size:
// fitted to the page, letterboxed, its pixels at the screen's density.
void web_page_open(const char* canvas, int width, int height);
// Where the canvas is on the page, in CSS pixels.
void web_canvas_rect(double* left, double* top, double* width, double* height);
// 1 when the canvas must be drawn again although the draws are the same (it
// was resized, or an image or a font it waited for arrived); then 0.
int web_take_repaint();
// 1 when the browser's back button was pressed since the last call; then 0.
int web_take_back();
// A whole number from the page's address (?name=N); 0 when there is none.
int web_address_number(const char* name, double* value);
// Images and fonts still being fetched, and one more while the canvas
// waits to be drawn again (a file arrived, or it was resized).
int web_pending_loads();
// A frame was drawn; `complete` when nothing in it waited for a file.
void web_frame_drawn(int complete);
// The app has ended: the page leaves (as a phone's back button would).
void web_app_ended();
// The app could not start; the page says so.
void web_start_failed();
// 1 while the keyboard's focus is on a control of the page (a button of
// its accessible mirror), which takes Enter itself.
int web_focus_on_control();

// --- drawing
void web_draw_begin();
// Returns 0 when the draws of the frame so far all had their files.
int web_draw_end();
void web_image_load(int image, const char* url);
void web_draw_image(int image, double x, double y, double width, double height, double alpha);
void web_fill_rect(double x, double y, double width, double height, unsigned colour, double alpha);
// A face: a font file at a size; the last face added is the fallback for
// glyphs the others lack, and the face of text in no named font.
void web_face_add(int face, const char* url, double size);
// Text in drawing order, one glyph after another from left to right.
// halign 0 left, 1 centre, 2 right; valign 0 top, 1 middle, 2 bottom.
void web_draw_text(int face, const char* utf8, double x, double y, unsigned colour, double alpha, int halign,
                   int valign);
// The width and height a text takes in a face.
void web_text_size(int face, const char* utf8, double* width, double* height);

// --- sound: voices by a number the platform gives each play
// Fetches and decodes a short sound ahead of its first play (after the
// first frame), so that it starts at once when played.
void web_sound_preload(const char* url);
void web_sound_play(int voice, const char* url, int stream, double seconds);
void web_sound_stop(int voice);
void web_sound_pause(int voice);
void web_sound_resume(int voice);
// 0 ended (or unknown), 1 playing, 2 paused.
int web_sound_state(int voice);
double web_sound_elapsed(int voice);

// --- storage and other pages
// The text kept under `key` into `buffer` (NUL-terminated when it fits);
// returns its length in bytes, or -1 when nothing is kept there.
int web_storage_get(const char* key, char* buffer, int capacity);
// Replaces the text kept under `key` in one step; 0 when the browser refused.
int web_storage_set(const char* key, const char* text);

// --- time zones
// The offset from UTC in seconds of an IANA zone at an instant (seconds
// since 1970), or NaN when the browser knows no such zone.
double web_zone_offset(const char* name, double utc_seconds);
// The browser's own zone name, as web_storage_get gives a text.
int web_local_zone(char* buffer, int capacity);
void web_open_page(const char* address);

// --- notifications
// Shows a notification through the service worker: 1 when handed on, 0
// without the permission.
int web_notify(const char* title, const char* body);
// 1 granted, 2 refused, 0 not asked, 3 none in this browser.
int web_notification_permission();
void web_request_notifications();
// 0 while unanswered, 1 granted, 2 refused.
int web_take_permission_answer();

// --- where the device is and which way it faces
// Whether the browser has the Geolocation API.
int web_can_locate();
// Asks for the position; web_take_position gives the answer.
void web_locate();
// 0 while no answer has come; 1 with the position; 2 with why there is none
// in `buffer`, as web_storage_get gives a text.
int web_take_position(double* latitude, double* longitude, char* buffer, int capacity);
// 1 with the compass's heading in degrees from true north while one is known.
int web_heading(double* degrees);
}
