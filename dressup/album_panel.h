// The child's album: big pictures of the looks the end screen's camera kept, newest first, three
// to a page with big arrows between the pages. Each is drawn from the girl's and her items'
// own pictures (not from the photo). A tap on one opens it in the dress-up, to be changed and
// photographed again (a new look; the one she opened stays). Deleting a look asks the
// grown-up's gate. Reached from the main menu and from the end screen; the way back (or the back
// key) closes it. A plain behaviour on an always-active object; its board is shown over any screen.
#pragma once
#include <string>
#include <vector>

#include "dressup/look.h"
#include "platform/runtime/component.h"
#include "platform/runtime/ref.h"

class AlbumPanel : public eng::Behaviour {
 public:
  eng::Ref<eng::Object> board;  // the whole screen, inactive until opened
  // The look cards of a page, in order: each a Button (-> OnLookPressed(itself)) with a child
  // "Girl" built like the dress-up screen's girl and a child "Delete" (-> OnDeletePressed(card)).
  std::vector<eng::Ref<eng::Object>> cards;
  eng::Ref<eng::Object> previousPage;
  eng::Ref<eng::Object> nextPage;
  eng::Ref<eng::Object> emptySign;  // shown while the album holds no look
  eng::Ref<eng::Object> pageLabel;  // a Label: "2 / 5" when there is more than one page

  void OnAlbumButtonClicked();
  void OnCloseButtonClicked();
  void OnPreviousPagePressed();
  void OnNextPagePressed();
  void OnLookPressed(eng::Object* card);
  void OnDeletePressed(eng::Object* card);
  void EachFrame() override;  // the back key closes it

  void Open();
  bool isOpen() const;
  int page() const { return page_; }
  int pageCount() const;
  // The looks shown, newest first, with their album ids.
  struct Shown {
    std::string id;
    Look look;
  };
  const std::vector<Shown>& shown() const { return looks_; }

 private:
  void ReadAlbum();
  void ShowPage();
  void Close();
  void Delete(const std::string& id);
  const Shown* LookOn(eng::Object* card) const;
  std::vector<Shown> looks_;
  int page_ = 0;
};
