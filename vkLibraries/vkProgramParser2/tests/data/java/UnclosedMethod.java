class Open {
    void f() {
        y();
    }
