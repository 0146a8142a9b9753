#include "screens/pages.hpp"

#include "core/app_values.hpp"
#include "core/banner.hpp"
#include "core/object_types.hpp"
#include "core/theme.hpp"

namespace screens {
namespace {

namespace depth {
constexpr int pages = 500, page_buttons = 480;
}

using core::PushButton;

// Each page image: its strip, the constant its y follows the slider by, and
// the two buttons it creates (none for the topic pages).
struct Page {
  rt::TypeId type;
  const char* strip;
  double follow;  // y = follow - slider y
  rt::TypeId buttons[2];
};
constexpr rt::TypeId kNone = type::count;
constexpr Page kPages[] = {
    {type::Difinition_Texture, "spr_Difinition_Texture", 700, {kNone, kNone}},
    {type::Types_Texture, "spr_Types_Texture", 700, {kNone, kNone}},
    {type::Steps_Texture, "spr_Steps_Texture", 700, {kNone, kNone}},
    {type::Conditions_Texture, "spr_Conditions_Texture", 700, {kNone, kNone}},
    {type::About_Texture, "spr_About_Texture", 600, {type::Button_Check_Update, type::Button_Features_Update}},
    {type::Ablutions_Texture,
     "spr_Ablutions_Texture",
     600,
     {type::Button_Ablutions_Kids, type::Button_Ablutions_Adult}},
};
constexpr double kButtonsCreatedAt[2] = {500, 600};  // below the page's y

const Page& page_of(rt::TypeId t) {
  for (const Page& p : kPages)
    if (p.type == t) return p;
  return kPages[0];
}

// ----------------------------------------------------------- page buttons

// The buttons that travel with a page: their label, their page, and how far
// below the page's y they stand once created and on every update after.
struct PageButtonRow {
  rt::TypeId type;
  rt::TypeId page;
  int label;
  double created_offset;  // set by its creation; none: it keeps where it was made
  double offset;
};
constexpr double kKeep = -1;
constexpr PageButtonRow kPageButtons[] = {
    {type::Button_Check_Update, type::About_Texture, 0, kKeep, 246},
    {type::Button_Features_Update, type::About_Texture, 1, 330, 330},
    {type::Button_Ablutions_Kids, type::Ablutions_Texture, 2, 246, 276},
    {type::Button_Ablutions_Adult, type::Ablutions_Texture, 3, 330, 365},
};

const PageButtonRow& row_of(rt::TypeId t) {
  for (const PageButtonRow& r : kPageButtons)
    if (r.type == t) return r;
  return kPageButtons[0];
}

class PageButton : public PushButton {
 public:
  using PushButton::PushButton;

  void create(rt::World& w) override {
    const PageButtonRow& row = row_of(type);
    if (row.created_offset != kKeep)
      if (rt::Instance* page = w.first(row.page)) y = page->y + row.created_offset;
  }

 protected:
  void after_pointer(rt::World& w) override {
    const PageButtonRow& row = row_of(type);
    if (rt::Instance* page = w.first(row.page)) y = page->y + row.offset;
  }
};

void open_web_page_and_readd_banner(rt::World& w, PushButton& b) {
  if (b.type == type::Button_Features_Update || w.screen() == screen::rm_About)
    w.browser().open(core::globals(w).config.web_page);
  core::readd_banner(w);
}

void draw_page_button(rt::World& w, PushButton& b) { draw_wide_button(w, b, row_of(b.type).label); }

constexpr auto kPageButtonMaker = core::make_button<PageButton>;
const core::ButtonRow kButtons[] = {
    {type::Button_Check_Update, core::Variant::viewer_shielded, "spr_Button_2", depth::page_buttons,
     open_web_page_and_readd_banner, draw_page_button, nullptr, core::HitTarget::own_instance, kPageButtonMaker},
    {type::Button_Features_Update, core::Variant::viewer_shielded, "spr_Button_2", depth::page_buttons,
     open_web_page_and_readd_banner, draw_page_button, nullptr, core::HitTarget::own_instance, kPageButtonMaker},
    {type::Button_Ablutions_Kids, core::Variant::viewer_shielded, "spr_Button_2", depth::page_buttons, nullptr,
     draw_page_button, nullptr, core::HitTarget::own_instance, kPageButtonMaker},
    {type::Button_Ablutions_Adult, core::Variant::viewer_shielded, "spr_Button_2", depth::page_buttons, nullptr,
     draw_page_button, nullptr, core::HitTarget::own_instance, kPageButtonMaker},
};

// The prayer shown on each prayer screen.
int prayer_of(rt::ScreenId s) { return core::is_prayer_screen(s) ? s - screen::rm_prayer_1_Subh : -1; }

}  // namespace

void draw_wide_button(rt::World& w, PushButton& b, int label) {
  w.canvas().sprite(b.sprite, b.frame, b.x, b.y);
  w.canvas().sprite(core::themed(w, "spr_Button_2_Text_ar_Light", "spr_Button_2_Text_ar_Dark"), label, b.x, b.y);
}

double page_scroll(const rt::World& w) {
  rt::Instance* slider = w.first(type::page_slider);
  return slider ? slider->y : 0;
}

void PageTexture::create(rt::World& w) {
  y = -page_scroll(w);
  const Page& p = page_of(type);
  for (int i = 0; i < 2; ++i)
    if (p.buttons[i] != kNone) w.create(p.buttons[i], x, y + kButtonsCreatedAt[i]);
}

void PageTexture::update(rt::World& w) { y = page_of(type).follow - page_scroll(w); }

void PageTexture::draw(rt::World& w) { w.canvas().sprite(sprite, core::theme_frame(w), x, y); }

void PrayerImage::update(rt::World& w) {
  if (int k_here = prayer_of(w.screen()); k_here >= 0) k = k_here;
}

void PrayerImage::draw(rt::World& w) {
  w.canvas().sprite(core::themed(w, "spr_prayers_defini_ar_Light", "spr_prayers_defini_ar_Dark"), int(k), x, y);
}

void register_pages(core::TypeRegistry& r) {
  for (const Page& p : kPages) r.add(p.type, {core::TypeRegistry::maker<PageTexture>(), p.strip, depth::pages});
  r.add(type::prayer_Texture, {core::TypeRegistry::maker<PrayerImage>(), "spr_prayers_defini_ar_Light", depth::pages});
  core::register_buttons(r, kButtons);
}

}  // namespace screens
