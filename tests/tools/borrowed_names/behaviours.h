// Two behaviours: one written in another engine's words, one in ours.
class Borrowed : public eng::Behaviour {
  void Awake() {}
  void Update() {}
  void Gone() { Destroy(object()); }
};

class Ours : public eng::Behaviour {
  void BeforeFirstFrame() override {}
  void EachFrame() override {}
  void OnDestroyed() override { world().Destroy(object()); }
  void Warm() { heap.Start(4096); damage.Update(items, output); }  // a heap's, a tracker's
};
