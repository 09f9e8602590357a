// Column resizing: the seven memos follow the header's sections.
#include "Unit1.h"

void TForm1::HeaderControl1SectionTrack(THeaderControl*, THeaderSection* section, int width, TSectionTrackState) {
  section->SetWidth(width);
  TMemo* const memos[] = {Memo1, Memo2, Memo3, Memo4, Memo5, Memo6, Memo7};
  for (int k = 0; k <= 6; ++k) {
    TMemo* memo = memos[k];
    THeaderSection* heading = HeaderControl1->Sections()->Items(k);
    memo->resize(heading->Width(), memo->height());
    memo->move(heading->Left(), memo->y());
  }
}
