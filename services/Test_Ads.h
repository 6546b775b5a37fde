#pragma once
// A form for trying the advert manager by hand, in a scene of its own: it loads the saved
// record when it starts (which starts the mediation SDK) and offers two buttons, one asking
// for an interstitial and one showing the banner.
#include "core/hub/FormBase.h"

class Test_Ads : public FormBase {
 public:
  void Start() override;
  void BtnLoadInter();
  void BtnLoadBanner();
};
