/*
 * Builds the scrolling page images, the buttons that move with them and the prayer image from
 * constant row tables. A page takes its y from the page slider on each update; its buttons look
 * the page up by type and set their own y from it in after_pointer. Turning a sheet runs from a
 * button's action back to the page, which swaps its strip, rewinds the slider and makes the sheet
 * buttons again. Pages and buttons hold no pointers to each other, only type ids, so each lookup
 * allows for a missing page.
 */
#include "screens/pages.hpp"

#include "core/app_values.hpp"
#include "core/banner.hpp"
#include "core/object_types.hpp"
#include "core/screens.hpp"
#include "navigation/scrolling.hpp"
#include "navigation/types.hpp"
#include "screens/types.hpp"

namespace screens {
namespace {

using core::PushButton;

namespace depth {
// A lower depth lies in front, so 480 keeps the buttons over the page art at 500.
constexpr int pages = 500, page_buttons = 480;
}

// Where a page's two buttons are made, below the page's y at that moment.
constexpr double kButtonsCreatedAt[2] = {500, 600};

// The band at the foot of the About page that its art keeps free
// (margin_bottom of spr_About_Texture in art.toml) for the lines on the
// recitations' source: its height, the line height, the centre of the text
// column in frame pixels, and the themes' muted text colour.
constexpr double kRecitationBand = 100, kRecitationLine = 26, kColumnCentre = 233;
constexpr core::ThemedColour kMuted{"muted", "muted"};

class PageButton : public PushButton {
 public:
  explicit PageButton(const PageButtonRow& row) : PushButton(row.button), row_(row) {}

 protected:
  void on_create(rt::World& w) override {
    if (row_.created_offset)
      if (rt::Instance* page = w.first(row_.page)) y = page->y + *row_.created_offset;
  }
  void after_pointer(rt::World& w) override {
    if (rt::Instance* page = w.first(row_.page)) y = page->y + row_.offset;
  }

 private:
  // A reference, so the row has to outlive the button; the constant tables below do.
  const PageButtonRow& row_;
};

// The buttons between sheets: where they stand on the sheet (the centre
// of their row above the sheet's foot, in the band its art keeps clear,
// and their x in the frame: the next sheet's on the left, the way the
// Arabic text reads on, the previous one's on the right), and which way
// each turns.
constexpr double kSheetButtonAboveFoot = 30;
constexpr double kNextSheetX = 167, kPreviousSheetX = 361;

class SheetButton : public PushButton {
 public:
  using PushButton::PushButton;
  // Both fields stay 0 until make_sheet_buttons fills them in, right after creation.
  rt::TypeId page = 0;  // the texture that made it
  double offset = 0;    // below the texture's y

 protected:
  void after_pointer(rt::World& w) override {
    if (rt::Instance* p = w.first(page)) y = p->y + offset;
  }
};

void turn_sheet(rt::World& w, PushButton& b, int by) {
  // The cast holds only because these actions appear solely in kSheetButtons, whose types are
  // registered as SheetButton. Using them in another button table would break it.
  auto& button = static_cast<SheetButton&>(b);
  // The step may lead outside the sheets; show_sheet ignores such a number.
  if (auto* p = w.first_as<PageTexture>(button.page)) p->show_sheet(w, int(p->sheet) + by);
}
void next_sheet(rt::World& w, PushButton& b) { turn_sheet(w, b, 1); }
void previous_sheet(rt::World& w, PushButton& b) { turn_sheet(w, b, -1); }

constexpr core::ThemedNames kSheetLabels = {"spr_Button_Sheet_Text_ar_Light", "spr_Button_Sheet_Text_ar_Dark"};

// The order matters: make_sheet_buttons takes row 0 as the next button and row 1 as the previous
// one. Both types are shared by all pages that have sheets.
constexpr core::ButtonRow kSheetButtons[] = {
    {.type = type::Button_Page_Next,
     .blocked_by = core::kViewer,
     .strip = "spr_Button_Sheet",
     .label_strips = kSheetLabels,
     .label = 0,
     .depth = depth::page_buttons,
     .action = next_sheet},
    {.type = type::Button_Page_Back,
     .blocked_by = core::kViewer,
     .strip = "spr_Button_Sheet",
     .label_strips = kSheetLabels,
     .label = 1,
     .depth = depth::page_buttons,
     .action = previous_sheet},
};

void open_web_page_and_readd_banner(rt::World& w, PushButton&) {
  w.browser().open(core::globals(w).config.web_page);
  core::readd_banner(w);
}

// On any screen but About it only has the banner added again.
void on_about_open_web_page_and_readd_banner(rt::World& w, PushButton& b) {
  if (w.screen() == screen::rm_About)
    open_web_page_and_readd_banner(w, b);
  else
    core::readd_banner(w);
}

constexpr core::ThemedNames kWideLabels = {"spr_Button_2_Text_ar_Light", "spr_Button_2_Text_ar_Dark"};

// With a scroll of 100 the page is created at y -100 and its first button at 400, as that row has
// no created_offset. Once the page has updated to 600 - 100 = 500, the button follows at 500 + 246
// = 746.
constexpr PageButtonRow kAboutButtons[] = {
    {.button = {.type = type::Button_Check_Update,
                .blocked_by = core::kViewer,
                .strip = "spr_Button_2",
                .label_strips = kWideLabels,
                .label = 0,
                .depth = depth::page_buttons,
                .action = on_about_open_web_page_and_readd_banner},
     .page = type::About_Texture,
     .offset = 246},
    {.button = {.type = type::Button_Features_Update,
                .blocked_by = core::kViewer,
                .strip = "spr_Button_2",
                .label_strips = kWideLabels,
                .label = 1,
                .depth = depth::page_buttons,
                .action = open_web_page_and_readd_banner},
     .page = type::About_Texture,
     .created_offset = 330,
     .offset = 330},
};

// They react to the pointer but do nothing.
constexpr PageButtonRow kAblutionButtons[] = {
    {.button = {.type = type::Button_Ablutions_Kids,
                .blocked_by = core::kViewer,
                .strip = "spr_Button_2",
                .label_strips = kWideLabels,
                .label = 2,
                .depth = depth::page_buttons},
     .page = type::Ablutions_Texture,
     .created_offset = 246,
     .offset = 276},
    {.button = {.type = type::Button_Ablutions_Adult,
                .blocked_by = core::kViewer,
                .strip = "spr_Button_2",
                .label_strips = kWideLabels,
                .label = 3,
                .depth = depth::page_buttons},
     .page = type::Ablutions_Texture,
     .created_offset = 330,
     .offset = 365},
};

// These lists leave out the first sheet, which is the row's own strip, so two entries here make
// three sheets.
constexpr const char* kTypesSheets[] = {"spr_Types_Texture_2", "spr_Types_Texture_3"};
constexpr const char* kStepsSheets[] = {"spr_Steps_Texture_2", "spr_Steps_Texture_3"};
constexpr const char* kConditionsSheets[] = {"spr_Conditions_Texture_2"};
constexpr const char* kAblutionSheets[] = {"spr_Ablutions_Texture_2", "spr_Ablutions_Texture_3"};

constexpr PageRow kPages[] = {
    {.type = type::Difinition_Texture, .strip = "spr_Difinition_Texture", .follow = 700},
    {.type = type::Types_Texture, .strip = "spr_Types_Texture", .follow = 700, .later_sheets = kTypesSheets},
    {.type = type::Steps_Texture, .strip = "spr_Steps_Texture", .follow = 700, .later_sheets = kStepsSheets},
    {.type = type::Conditions_Texture,
     .strip = "spr_Conditions_Texture",
     .follow = 700,
     .later_sheets = kConditionsSheets},
    // The third Quran screen's page: a row for each surah of the catalogue.
    {.type = type::Surahs_Texture, .strip = "spr_Surahs_Texture", .follow = 700},
    {.type = type::About_Texture,
     .strip = "spr_About_Texture",
     .follow = 600,
     .buttons = kAboutButtons,
     .shows_recitations = true},
    {.type = type::Ablutions_Texture,
     .strip = "spr_Ablutions_Texture",
     .follow = 600,
     .buttons = kAblutionButtons,
     .later_sheets = kAblutionSheets},
};

}  // namespace

void PageTexture::create(rt::World& w) {
  // The follow constant is not added yet; the first update brings it in, and the buttons catch up
  // through their offsets.
  y = -navigation::page_scroll(w);
  // kButtonsCreatedAt has two entries, so a page row may list at most two buttons.
  for (size_t i = 0; i < row_.buttons.size(); ++i) w.create(row_.buttons[i].button.type, x, y + kButtonsCreatedAt[i]);
  make_sheet_buttons(w);
}

void PageTexture::update(rt::World& w) { y = row_.follow - navigation::page_scroll(w); }

void PageTexture::fields(rt::FieldList& f) const {
  if (sheets() > 1) f.add("sheet", sheet);
}

void PageTexture::show_sheet(rt::World& w, int k) {
  // Asking for the sheet already shown also returns here, which leaves the slider where the user
  // has it.
  if (k < 0 || k >= sheets() || k == int(sheet)) return;
  sheet = k;
  // Sheet 0 is the row's strip and sheet k is later_sheets[k - 1], so sheet 2 reads entry 1.
  sprite = w.strip(k == 0 ? row_.strip : row_.later_sheets[size_t(k - 1)]);
  if (auto* slider = w.first_as<navigation::ScrollSlider>(type::page_slider)) slider->y = slider->DownLimit;
  // Takes y from the rewound slider now, because the new buttons are placed from y below.
  update(w);
  // Each sheet needs its own set: the offset depends on the strip's height, and the first and last
  // sheets have one button instead of two.
  for (const core::ButtonRow& b : kSheetButtons) w.destroy_all(b.type);
  make_sheet_buttons(w);
}

void PageTexture::make_sheet_buttons(rt::World& w) {
  // A single-sheet page needs no buttons, and without a strip there is no height to place them by.
  if (sheets() < 2 || sprite == platform::kNoStrip) return;
  const platform::Strip& s = w.canvas().art().strip(sprite);
  // Distance from the page's y to the button row: a strip 1500 high with origin_y 0 gives 1470.
  double offset = s.height - s.origin_y - kSheetButtonAboveFoot;
  auto make = [&](const core::ButtonRow& row, double frame_x) {
    auto* b = w.create_as<SheetButton>(row.type, x - s.origin_x + frame_x, y + offset);
    b->page = type;
    b->offset = offset;
  };
  // Of three sheets, sheet 0 gets only the next button, sheet 1 both, and sheet 2 only the
  // previous one.
  if (int(sheet) + 1 < sheets()) make(kSheetButtons[0], kNextSheetX);
  if (sheet > 0) make(kSheetButtons[1], kPreviousSheetX);
}

void PageTexture::draw(rt::World& w) {
  w.canvas().sprite(sprite, core::theme_frame(w), x, y);
  if (row_.shows_recitations) draw_recitation_lines(w);
}

void PageTexture::draw_recitation_lines(rt::World& w) {
  const std::vector<std::string>& lines = core::globals(w).recitation_lines;
  if (lines.empty() || sprite == platform::kNoStrip) return;
  platform::Canvas& canvas = w.canvas();
  const platform::Strip& s = canvas.art().strip(sprite);
  double centre = x - s.origin_x + kColumnCentre;
  // Text is centred vertically on its y, hence the half line: the centres lie 13, 39 and 65 below
  // the band's top. Three lines take 78 of its 100; a fourth would end at 104.
  double first = y - s.origin_y + s.height - kRecitationBand + kRecitationLine / 2;
  platform::DrawState saved = canvas.state();
  canvas.state() = {.font = "font_Universal2_Small",
                    .colour = kMuted.in(w),
                    .halign = platform::HAlign::centre,
                    .valign = platform::VAlign::middle};
  for (std::size_t i = 0; i < lines.size(); ++i) canvas.text(centre, first + double(i) * kRecitationLine, lines[i]);
  // The canvas state is shared, so the font, colour and alignment set here must not reach whatever
  // draws next.
  canvas.state() = saved;
}

void PrayerImage::create(rt::World& w) {
  // Both themes' strips are looked up once here; draw picks between them, so a theme change shows
  // without creating the image again.
  strips_ = core::ThemedStrip::named(w, "spr_prayers_defini_ar_Light", "spr_prayers_defini_ar_Dark");
}

// Off the prayer screens it keeps the prayer it showed.
void PrayerImage::update(rt::World& w) {
  if (auto prayer = core::screen_row(w).prayer) k = *prayer;
}

void PrayerImage::draw(rt::World& w) { w.canvas().sprite(strips_.in(w), int(k), x, y); }

void register_pages(core::TypeRegistry& r) {
  using R = core::TypeRegistry;
  // PageTexture keeps a reference to its row, so p must refer to the table's element and not to a
  // copy local to the loop.
  for (const PageRow& p : kPages)
    r.add(p.type, {.make = R::maker<PageTexture>(p), .sprite = p.strip, .depth = depth::pages});
  // The sprite named here is the light strip, but PrayerImage::draw uses its own themed pair
  // instead.
  r.add(type::prayer_Texture,
        {.make = R::maker<PrayerImage>(), .sprite = "spr_prayers_defini_ar_Light", .depth = depth::pages});
  core::register_buttons<PageButton>(r, kAboutButtons);
  core::register_buttons<PageButton>(r, kAblutionButtons);
  // Must be registered as SheetButton, since make_sheet_buttons and turn_sheet treat these
  // instances as that class.
  core::register_buttons<SheetButton>(r, kSheetButtons);
}

}  // namespace screens
