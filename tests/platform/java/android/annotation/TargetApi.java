package android.annotation;

/** Stands in for the SDK's annotation: the API level a method is meant for. */
public @interface TargetApi {
    int value();
}
