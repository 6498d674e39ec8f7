package android.os;

import java.io.File;

/** Stands in for android.os.Environment: the shared storage is a folder a test chooses. */
public final class Environment {
    public static File root = new File(".");

    public static File getExternalStorageDirectory() {
        return root;
    }
}
