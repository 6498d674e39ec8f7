package android.os;

/** Stands in for android.os.Build: the device's API level, set by a test. */
public final class Build {
    public static final class VERSION {
        public static int SDK_INT = 35;
    }
}
